// Packing the finished master list into an archive, the last step of a
// cycle.
#ifndef VORTAIN_COMPRESS_H_
#define VORTAIN_COMPRESS_H_

#include "vortain/settings.h"

// Packs the list into the COMPRESSPATH directory when COMPRESSPATH is set.
// Never fatal: every failure is a console line and the cycle goes on.
void CompressList(const ListSettings& settings);

#endif  // VORTAIN_COMPRESS_H_
