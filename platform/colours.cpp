/*
 * Builds one palette from the face, text and square colours and gives widgets a copy of it. Broad
 * values go in first, then single roles, then the disabled look, and a last pass sets each brush
 * again. The work is done on the first call; later calls copy the stored result.
 */
#include "platform/colours.h"

#include <QWidget>

namespace pomurako::platform {

QPalette FixedPalette()
{
    static const QPalette palette = [] {
        // Light comes out white, since 239 * 1.5 is past 255; darker() divides, so dark is about
        // 159 and mid about 184.
        const QColor light = kFaceColour.lighter(150);
        const QColor dark = kFaceColour.darker(150);
        const QColor mid = kFaceColour.darker(130);
        QPalette p(kTextColour, kFaceColour, light, dark, mid, kTextColour, kSquareColour);
        p.setColor(QPalette::Button, kFaceColour);
        p.setColor(QPalette::ButtonText, kTextColour);
        p.setColor(QPalette::Midlight, mid.lighter(110));
        p.setColor(QPalette::Shadow, dark.darker(135));
        p.setColor(QPalette::BrightText, Qt::white);
        p.setColor(QPalette::AlternateBase, kFaceColour);
        p.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
        p.setColor(QPalette::ToolTipText, kTextColour);
        p.setColor(QPalette::Highlight, QColor(48, 140, 198));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, QColor(0, 0, 255));
        p.setColor(QPalette::LinkVisited, QColor(255, 0, 255));
        QColor placeholder = kTextColour;
        placeholder.setAlpha(128);
        p.setColor(QPalette::PlaceholderText, placeholder);
        // setColor() without a group writes to every group, so the disabled colours must come
        // after the calls above or be overwritten.
        const QColor greyText(190, 190, 190);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, greyText);
        p.setColor(QPalette::Disabled, QPalette::Base, kFaceColour);
        p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        // Setting each brush again marks it as the widget's own: none is
        // then inherited from the parent or the application.
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto role = static_cast<QPalette::ColorRole>(r);
                if (role == QPalette::NoRole) continue;
                p.setBrush(group, role, p.brush(group, role));
            }
        }
        return p;
    }();
    return palette;
}

void UseFixedColours(QWidget& w)
{
    // This also raises WA_SetPalette, which SetUpControl tests on a window before colouring it.
    w.setPalette(FixedPalette());
}

}  // namespace pomurako::platform
