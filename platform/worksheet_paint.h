// The printed sheet on a paged device (a PDF writer, a printer), drawn from
// the layout in behaviour/worksheet.h alone: A4, one device page per page.
#pragma once

#include "behaviour/worksheet.h"

class QPagedPaintDevice;
class QPainter;

namespace pomurako::platform {

// Sets the device to A4 portrait without margins (the layout has its own)
// and paints every page; false when the device could not be painted on (a
// file that cannot be written, no printer).
bool PaintWorksheet(QPagedPaintDevice& device, const WorksheetLayout& layout);

// One page on a painter whose device is `unitsPerMm` device units to a millimetre.
void PaintWorksheetPage(QPainter& p, const SheetPage& page, double unitsPerMm);

}  // namespace pomurako::platform
