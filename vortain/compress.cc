#include "vortain/compress.h"

// The archiver is not run yet: the list stays as written, whatever
// COMPRESSPATH says.
void CompressList(const ListSettings&) {}
