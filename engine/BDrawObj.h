// The base of everything painted through a draw queue.
#pragma once

class BDrawObj {
public:
    virtual ~BDrawObj() = default;
    // Paints the object into the current render target.
    virtual void Draw() = 0;

    void AddRef() { ++queuedCount; }
    void Release() { --queuedCount; }
    int QueuedCount() const { return queuedCount; }

private:
    int queuedCount = 0;  // queue entries that hold this object now
};
