#include "platform/accessible.h"

#include "platform/controls.h"
#include "platform/hint.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace pomurako::platform {

namespace {

// A picture: role graphic, named by its place, described by what it shows.
class ImageBoxAccessible : public QAccessibleWidget {
public:
    explicit ImageBoxAccessible(ImageBox* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* image = static_cast<const ImageBox*>(widget());
        switch (t) {
        case QAccessible::Name: return image->accessibleName();
        case QAccessible::Description:
        case QAccessible::Value: return image->Description();
        default: return QAccessibleWidget::text(t);
        }
    }
};

// A message box: a notification that shows only while it holds a message,
// so that its appearing is what a screen reader reads out. Its text stays
// readable as text.
class MessageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MessageAccessible(EditBox* box) : QAccessibleWidget(box, QAccessible::Notification) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.focusable = false;
        if (Message().isEmpty()) s.invisible = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Value: return Message();
        default: return QAccessibleWidget::text(t);
        }
    }

    // QAccessibleTextInterface: the message, read-only, without selection or caret.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString m = Message();
        if (startOffset < 0 || endOffset < startOffset || startOffset > m.size()) return {};
        return m.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Message().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Message() const { return static_cast<const EditBox*>(widget())->text(); }
};

// The hint's bubble: a notification, as the message boxes, read out as it shows.
class HintAccessible : public QAccessibleWidget {
public:
    explicit HintAccessible(SpeechBubble* bubble) : QAccessibleWidget(bubble, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return widget()->accessibleName();
        case QAccessible::Description:
        case QAccessible::Value: return static_cast<const SpeechBubble*>(widget())->Sentence();
        default: return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // A panel groups controls; Qt would call the frame around it a window.
    if (auto* panel = dynamic_cast<Panel*>(object)) return new QAccessibleWidget(panel, QAccessible::Grouping);
    // A plain widget that is a window is one, not a window's client area.
    if (auto* w = qobject_cast<QWidget*>(object);
        w && w->isWindow() && className == QLatin1String("QWidget") && w->metaObject() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(w, QAccessible::Window);
    if (auto* image = dynamic_cast<ImageBox*>(object)) return new ImageBoxAccessible(image);
    if (auto* box = dynamic_cast<EditBox*>(object); box && box->Announces()) return new MessageAccessible(box);
    if (auto* bubble = dynamic_cast<SpeechBubble*>(object)) return new HintAccessible(bubble);
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace pomurako::platform
