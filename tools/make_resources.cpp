// Makes quelbstuff.dat, and on request previews of it: every picture enlarged, every sound as WAV.
#include <cstdio>
#include <exception>
#include <string>

#include "catalogue.h"
#include "datafile.h"
#include "sounds.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--preview")) {
        std::fprintf(stderr, "usage: %s OUTPUT.dat [--preview DIRECTORY]\n", argv[0]);
        return 2;
    }
    try {
        quelb_tools::write_file(argv[1], quelb_tools::datafile_bytes(quelb_tools::build_catalogue()));
        if (argc == 4) {
            constexpr int PREVIEW_ZOOM = 8;
            for (const auto& p : quelb_tools::catalogue_pictures()) {
                char name[64];
                std::snprintf(name, sizeof name, "/%02d_%s.ppm", p.index, p.name.c_str());
                int zoom = p.canvas.width() > 100 ? 3 : PREVIEW_ZOOM;
                quelb_tools::save_ppm(p.canvas, argv[3] + std::string(name), zoom);
            }
            for (const auto& s : quelb_tools::make_sounds()) {
                char name[64];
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
