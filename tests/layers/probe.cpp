// Compiled against one layer with one header named at configure time: the
// layer checks build it only when the header is the layer's own or below.
#include CALYXOR_PROBE_HEADER
