#pragma once
// Debian's dxflib, a real DXF reader for reading drawings back, where it is
// installed (CELLS2DXF_HAVE_DXFLIB); its own headers are not warning-free.
#ifdef CELLS2DXF_HAVE_DXFLIB
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#pragma GCC diagnostic pop
#endif
