#pragma once

/// The file formats that can be written.
struct BVAudioFormat {
    enum FORMAT : int { FLAC = 0, OGG = 2, WAV = 3 };
};
