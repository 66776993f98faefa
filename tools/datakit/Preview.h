// PNG previews of a data set, to look at the art as a player would: every PCX picture and
// .img picture as it stands, and every sprite set as a sheet of its frames on a grey ground.
#pragma once

#include <string>

// 0 when every file could be read and written.
int WritePreview(const std::string& dataDir, const std::string& outDir);
