/*
 * Turns the layout table into live Qt widgets for one window. The form goes into the control map
 * first; each later entry looks up its parent there, is created by kind, placed and given its
 * texts and focus rules, then entered itself. A parent must therefore precede its children in the
 * table. Entries whose parent was not built belong to another window and stay null in the returned
 * map. Tab stops are gathered on the way and linked at the end.
 */
#include "forms/form_builder.h"

#include "platform/accessible.h"
#include "platform/controls.h"
#include "platform/fonts.h"

#include <QColor>

#include <algorithm>
#include <utility>
#include <vector>

namespace pomurako {

using namespace platform;

namespace {

QColor ColorOf(Rgb c) { return QColor(c.r, c.g, c.b); }

QStringList Strings(const std::vector<std::string>& items)
{
    QStringList out;
    for (const std::string& s : items) out << QString::fromStdString(s);
    return out;
}

// Makes the bare widget with its font, colour and text; name, position and focus are left to
// BuildControls. A label gets no text here, since it is captioned after placing.
QWidget* Create(const ControlLayout& s, QWidget* parent)
{
    const QString caption = QString::fromStdString(s.caption);
    switch (s.kind) {
    case ControlKind::Panel:
        return new Panel(parent);
    case ControlKind::Label: {
        auto* label = new Label(parent, s.autoSize);
        label->setFont(FontOf(s.font));
        return label;
    }
    // The alignment test below is strict: in a box 32 high a 24-pixel font keeps the default (96 >
    // 96 fails), while 25 pixels goes to the top.
    case ControlKind::EditBox: {
        auto* e = new EditBox(parent, s.announces);
        e->setFont(FontOf(s.font));
        SetTextColor(*e, ColorOf(s.color));
        // A glyph nearly as tall as its box hangs from the top, so that
        // none of it is cut.
        if (s.font.pixelSize * 4 > s.height * 3) e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        e->setReadOnly(s.readOnly);
        e->SetText(caption);
        return e;
    }
    case ControlKind::Image:
        return new ImageBox(parent, s.autoSize);
    case ControlKind::Bar:
        return new Bar(parent);
    case ControlKind::PushButton: {
        auto* b = new PushButton(parent);
        b->setFont(FontOf(s.font));
        if (s.color != kBlack) SetTextColor(*b, ColorOf(s.color));
        b->setText(caption);
        return b;
    }
    case ControlKind::SpeedButton: {
        auto* b = new SpeedButton(parent);
        b->setFont(FontOf(s.font));
        b->setText(caption);
        return b;
    }
    case ControlKind::RadioGroup: {
        auto* g = new RadioGroup(parent, caption, Strings(s.items));
        g->setFont(FontOf(s.font));
        return g;
    }
    // Yields null, which the caller would dereference, so BuildControls skips window entries
    // before calling.
    case ControlKind::Window:
        break;
    }
    return nullptr;
}

}  // namespace

QFont FontOf(const FontStyle& font)
{
    return PixelFont(font.face == FontFace::Monospaced ? kMonospacedGothic : kProportionalGothic, font.pixelSize,
                     font.bold);
}

ControlMap BuildControls(QWidget& form, Control window)
{
    InstallAccessibleFactory();
    ControlMap map{};
    const ControlLayout& w = LayoutOf(window);
    map.at(Index(window)) = &form;
    form.setObjectName(QString::fromStdString(w.name));
    form.setWindowTitle(QString::fromStdString(w.caption));
    form.setFont(FontOf(w.font));
    form.resize(w.width, w.height);

    std::vector<std::pair<int, QWidget*>> chain;
    for (const ControlLayout& s : Layout()) {
        if (s.kind == ControlKind::Window) continue;
        QWidget* parent = map.at(Index(s.parent));
        if (!parent) continue;  // another window's control
        QWidget* c = Create(s, parent);
        c->setObjectName(QString::fromStdString(s.name));
        Place(*c, s.left, s.top, s.width, s.height);
        // Captioned once placed: an auto-size label then fits its text.
        if (auto* label = dynamic_cast<Label*>(c)) label->SetCaption(QString::fromStdString(s.caption));
        if (!s.focusable) c->setFocusPolicy(Qt::NoFocus);
        if (!s.hint.empty()) c->setToolTip(QString::fromStdString(s.hint));
        if (!s.accessibleName.empty()) c->setAccessibleName(QString::fromStdString(s.accessibleName));
        // An explicitly hidden child stays hidden when its form is shown, until it is shown
        // itself.
        if (s.hiddenAtStart) c->hide();
        map.at(Index(s.id)) = c;
        if (s.tabOrder >= 0) {
            // A stop that a click never focused (a picture, the big
            // button) is reached by the keyboard alone.
            if (c->focusPolicy() == Qt::NoFocus) c->setFocusPolicy(Qt::TabFocus);
            auto* group = dynamic_cast<RadioGroup*>(c);
            // A radio group takes its place in the chain through its first item.
            chain.emplace_back(s.tabOrder, group ? group->Item(0) : c);
        }
    }

    // Tab numbers need not be consecutive: 2, 5 and 9 link as 2 to 5, then 5 to 9. They should
    // differ, as this sort leaves the order of equal ones open.
    std::sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    return map;
}

}  // namespace pomurako
