// Built once inside the layer that LAYERING_HEADER belongs to, where it must build, and once inside a lower layer,
// where it must not: an include may point down the layers, never up.
#include LAYERING_HEADER
