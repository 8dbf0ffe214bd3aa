/*
 * Puts a paged device on A4 portrait; size and orientation come first, so that the margins are
 * checked against the final page.
 */
#include "platform/paper.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace pomurako::platform {

void SetA4(QPagedPaintDevice& device, double marginMm)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

}  // namespace pomurako::platform
