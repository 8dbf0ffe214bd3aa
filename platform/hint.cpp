/*
 * Draws a hint as two child widgets that let the mouse through: a frame round a square and a
 * bubble with a sentence. Say() sizes the bubble from the wrapped line count and leaves the body's
 * place in body_. Painting wraps the stored sentence again, so both must use the same font and
 * width.
 */
#include "platform/hint.h"

#include "platform/accessible.h"
#include "platform/colours.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace pomurako::platform {

namespace {

constexpr int kFrameWidth = 3;

// The sentence broken into lines within `width`.
QStringList LinesOf(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is what breaks the text, so the line's start and length are right only after
        // it is set.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

HintFrame::HintFrame(QWidget& square) : QWidget(square.parentWidget())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A screen reader names what is framed.
    setAccessibleName(QStringLiteral("ヒント　") + square.accessibleName());
    // Taken once: the frame does not follow a square that moves or grows later.
    setGeometry(square.geometry().adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth));
    raise();
}

void HintFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kHintFrameColour, kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its outline, so an inset of 1.5 keeps the 3 pixel stroke inside the
    // widget and off the square.
    const qreal half = kFrameWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 4, 4);
}

SpeechBubble::SpeechBubble(QWidget& panel, const HintBubblePlace& place, const QFont& font, QWidget* above)
    : QWidget(&panel), place_(place)
{
    InstallAccessibleFactory();
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(font);
    setAccessibleName(QStringLiteral("ヒント"));
    if (above) stackUnder(above);
}

void SpeechBubble::Say(const QString& sentence)
{
    sentence_ = sentence;
    if (sentence.isEmpty()) {
        hide();
        return;
    }
    const Rect& b = place_.body;
    const auto lines = static_cast<int>(LinesOf(sentence, font(), b.width - 2 * place_.padding).size());
    // With lines of 20, padding 10 and a least height of 80, two lines need 60 and get 80.
    // leastHeight must not exceed b.height, or clamp has no valid range.
    const int height = std::clamp(lines * place_.lineHeight + 2 * place_.padding, place_.leastHeight, b.height);
    const QRect body(b.left, b.top, b.width, height);
    // A widget paints only within itself, so it must reach the tip too. A body at (100, 40) with
    // the tip at (350, 20) puts the widget at (100, 20) and body_ at (0, 20).
    const QRect bounds = body.united(QRect(place_.tip.x, place_.tip.y, 1, 1));
    setGeometry(bounds);
    body_ = body.translated(-bounds.topLeft());
    // Hidden first, so that each sentence shows, and is read out, anew.
    hide();
    show();
    update();
}

void SpeechBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(body_).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(body, 8, 8);
    // The tail: from the side of the body nearest the tip.
    const QPointF tip = QPointF(place_.tip.x, place_.tip.y) - QPointF(geometry().topLeft()) + QPointF(0.5, 0.5);
    QPainterPath tail;
    if (tip.x() > body.right()) {
        // The root's middle keeps 10 pixels from the body's ends, so body_ must be at least 21
        // high. The root lies 1 pixel inside, so that the union leaves no edge across the join.
        const qreal y = std::clamp(tip.y(), body.top() + 10, body.bottom() - 10);
        tail.moveTo(body.right() - 1, y - 7);
        tail.lineTo(tip);
        tail.lineTo(body.right() - 1, y + 7);
    } else if (tip.y() > body.bottom()) {
        const qreal x = std::clamp(tip.x(), body.left() + 10, body.right() - 10);
        tail.moveTo(x - 7, body.bottom() - 1);
        tail.lineTo(tip);
        tail.lineTo(x + 7, body.bottom() - 1);
    }
    tail.closeSubpath();
    path = path.united(tail);
    painter.setPen(QPen(kHintBubbleEdgeColour, 1.5));
    painter.setBrush(kHintBubbleColour);
    painter.drawPath(path);

    painter.setPen(kTextColour);
    const int pad = place_.padding;
    const QStringList lines = LinesOf(sentence_, font(), body_.width() - 2 * pad);
    // The lines in the middle of a body kept taller than they need.
    const int top = body_.top() + std::max(pad, (body_.height() - int(lines.size()) * place_.lineHeight) / 2);
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(body_.left() + pad, top + i * place_.lineHeight, body_.width() - 2 * pad, place_.lineHeight);
        // Say() caps the height; lines beyond it are left out whole.
        if (line.bottom() > body_.bottom()) break;
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
    }
}

}  // namespace pomurako::platform
