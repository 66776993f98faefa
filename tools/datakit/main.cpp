// The data kit: writes the sample data set, checks a data set, or previews one as PNG files.
//
//   datakit DIR                 writes the complete sample data set into DIR
//   datakit --check DIR         loads DIR through the game's loaders; exits 1 when anything the
//                               game relies on is missing
//   datakit --preview DIR OUT   writes every picture and sprite set of DIR as PNG files into OUT
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Platform.h"
#include "tools/datakit/Areas.h"
#include "tools/datakit/Checker.h"
#include "tools/datakit/Kit.h"
#include "tools/datakit/Paint.h"
#include "tools/datakit/Preview.h"
#include "tools/datakit/UndrawnFrames.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: datakit DIR | datakit --check DIR | datakit --preview DIR OUT\n"
                 "  DIR            write the sample data set into DIR\n"
                 "  --check DIR    report what DIR lacks; exit status 1 when anything does\n"
                 "  --preview      write DIR's pictures and sprite sets as PNG files into OUT\n");
    return 2;
}

double Seconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

int Write(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "datakit: cannot create %s\n", dir.c_str());
        return 1;
    }
    // Every label and every font frame is rendered from the Korean TrueType font.
    if (!Font15().ok()) {
        std::fprintf(stderr, "datakit: no Korean TrueType font (install fonts-baekmuk, or set VARNHEST_FONT)\n");
        return 1;
    }
    const double start = Seconds();
    plat::SetDataRoot(dir);
    Kit kit;
    for (const KitArea& area : KitAreas()) area.write(kit);
    const double seconds = Seconds() - start;
    for (const std::string& f : kit.failures) std::fprintf(stderr, "datakit: could not write %s\n", f.c_str());
    std::fprintf(stderr, "datakit: %d files, %.1f MB in %.2f s\n", kit.files, kit.bytes / 1048576.0, seconds);
    return kit.failures.empty() ? 0 : 1;
}

int Check(const std::string& dir) {
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "datakit: no data set at %s\n", dir.c_str());
        return 1;
    }
    plat::SetDataRoot(dir);
    Checker check;
    for (const KitArea& area : KitAreas()) area.check(check);
    // After the areas, so that it sees every sprite set they loaded.
    check.DrawnFrames(UndrawnFrameTable());
    std::printf("%d of %d requirements met\n", check.checks() - check.problems(), check.checks());
    return check.problems() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc < 2 || mode == "--help" || mode == "-h") return Usage();
    // Headless: the text renderer without a display, no sound device.
    if (!plat::Init(plat::Backend::Headless)) {
        std::fprintf(stderr, "datakit: the platform layer does not start\n");
        return 1;
    }
    int result = 0;
    if (mode == "--check" && argc == 3)
        result = Check(argv[2]);
    else if (mode == "--preview" && argc == 4)
        result = WritePreview(argv[2], argv[3]);
    else if (mode[0] != '-' && argc == 2)
        result = Write(argv[1]);
    else
        result = Usage();
    plat::Shutdown();
    return result;
}
