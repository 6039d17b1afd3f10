// The walk over the file directories of the conference: every directory of
// its DIR.LST, or those that INCDIRS selects, then the public upload
// directory.
#ifndef VORTAIN_WALK_H_
#define VORTAIN_WALK_H_

#include "vortain/list_cycle.h"

// Lists the selected directories in order.  The walk ends, without a
// message, at the first directory whose file cannot be opened.
void WalkDirectories(ListCycle& cycle);
// Lists the conference's public upload directory when PUBLICUPLOAD is set,
// numbered one above the last number the walk used.
void ListPublicUploads(ListCycle& cycle);

#endif  // VORTAIN_WALK_H_
