#include "vortain/headings.h"

// Placeholder: the nine designs are drawn here.
void WriteSectionHeading(TextOutput&, const SectionValues&) {}
void WriteSectionClosing(TextOutput&, const SectionValues&) {}
