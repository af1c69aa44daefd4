// Makes quelbstuff.dat, and on request previews of it (every picture enlarged, every sound as
// WAV), or the desktop icons and the window's icon drawn from the same art.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue.h"
#include "datafile.h"
#include "icon.h"
#include "png_file.h"
#include "sounds.h"

namespace {

// The icons as a desktop theme lays them out: FOLDER/48x48/apps/quelb.png and so on.
void write_icons(const std::string& folder) {
    for (int size : quelb_tools::ICON_SIZES) {
        std::string apps = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        // Creates missing parent folders as well, and an existing folder is no error, so the icons
        // can be made again in the same place.
        std::filesystem::create_directories(apps);
        quelb_tools::save_png(quelb_tools::make_icon(size), apps + "/quelb.png");
    }
}

}  // namespace

// Chooses one of three jobs from the arguments: the window icon's source, the desktop icons, or
// the datafile with optional previews. The exit code is 2 for wrong usage, 1 when an exception
// stops the work and 0 on success.
int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    bool window_icon = argc == 3 && std::string(argv[1]) == "--window-icon";
    if (argc != 2 && !icons && !window_icon && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT.dat [--preview DIRECTORY]\n       %s --icons DIRECTORY\n"
                     "       %s --window-icon SOURCE.cpp\n",
                     argv[0], argv[0], argv[0]);
        return 2;
    }
    try {
        if (window_icon) {
            const std::string source = quelb_tools::window_icon_source(quelb_tools::WINDOW_ICON_SIZE);
            quelb_tools::write_file(argv[2], std::vector<uint8_t>(source.begin(), source.end()));
            return 0;
        }
        if (icons) {
            write_icons(argv[2]);
            return 0;
        }
        // The complete datafile is built before write_file opens the output, so an error while
        // encoding leaves an existing file as it was.
        quelb_tools::write_file(argv[1], quelb_tools::datafile_bytes(quelb_tools::build_catalogue()));
        if (argc == 4) {
            constexpr int PREVIEW_ZOOM = 8;
            for (const auto& p : quelb_tools::catalogue_pictures()) {
                char name[64];
                std::snprintf(name, sizeof name, "/%02d_%s.ppm", p.index, p.name.c_str());
                // Wide pictures get a smaller zoom to keep previews manageable: one 320 pixels
                // across becomes 960 wide rather than 2560.
                int zoom = p.canvas.width() > 100 ? 3 : PREVIEW_ZOOM;
                quelb_tools::save_ppm(p.canvas, argv[3] + std::string(name), zoom);
            }
            for (const auto& s : quelb_tools::make_sounds()) {
                char name[64];
                // s.object serves both as the file's number and as the index into
                // RESOURCE_CATALOGUE, so it must be a valid index there. Two digits keep the
                // previews in catalogue order when sorted by name.
                std::snprintf(name, sizeof name, "/%02d_%s.wav", s.object, RESOURCE_CATALOGUE[s.object].name);
                quelb_tools::save_wav(s.samples, quelb_tools::SOUND_RATE, argv[3] + std::string(name));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_resources: %s\n", e.what());
        return 1;
    }
    return 0;
}
