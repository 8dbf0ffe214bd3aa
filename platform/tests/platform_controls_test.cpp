// The controls as the real platform drives them: mouse input goes through
// the window, so Qt's routing and its implicit grab are part of what is tested.
#include "platform/controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <vector>

using namespace pomurako::platform;

using pomurako::MouseButton;

// Drives the controls of platform/controls.h in real windows and checks what each does with
// presses, moves, keys, focus and size. Most mouse and keyboard tests build a Scene, show it, send
// input to the native window in window coordinates and then compare the calls its handlers
// recorded. Tests of size and drawing need no shown window: they place a control under a plain
// parent and read its geometry or a grabbed image. A Scene must be shown before its Handle is
// used, and its counters run on from its construction, so a later check in a test includes the
// earlier moves.
Q_DECLARE_METATYPE(pomurako::MouseButton)

namespace {

// The bare window of the scene, counting the moves it hears itself.
class RecordingWindow : public QWidget {
public:
    // Without tracking, Qt sends a widget moves only while a button is held, and the count would
    // stay at zero for a plain move over the bare window.
    RecordingWindow() { setMouseTracking(true); }
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        ++moves;
        e->accept();
    }
};

// A window with one panel holding a push button, an edit box and a label.
// Every handler records its calls.
struct Scene {
    RecordingWindow window;
    // The controls are children of the window or the panel, so Qt deletes them along with the
    // window member; the raw pointers here own nothing.
    Panel* panel = new Panel(&window);
    PushButton* button = new PushButton(panel);
    EditBox* edit = new EditBox(panel);
    Label* label = new Label(panel, false);

    int panelMoves = 0;
    int editMoves = 0;
    int clicks = 0;
    std::vector<MouseButton> buttonDowns;
    std::vector<MouseButton> editDowns;
    std::vector<int> buttonCounts;
    std::vector<int> editCounts;

    // The handlers capture this, so a Scene has to stay where it was built. The button gets no
    // OnClick here; the test that needs one sets it itself.
    Scene()
    {
        window.resize(400, 300);
        // The panel covers x 20 to 379 and y 20 to 219 of the 400 × 300 window, which leaves a
        // border and a strip below it where only the window can hear a move.
        Place(*panel, 20, 20, 360, 200);
        Place(*button, 10, 10, 80, 40);
        button->setText(QStringLiteral("１"));
        Place(*edit, 150, 10, 100, 40);
        Place(*label, 10, 120, 120, 20);
        label->SetCaption(QStringLiteral("ラベル"));

        panel->OnMouseMove = [this] { ++panelMoves; };
        edit->OnMouseMove = [this] { ++editMoves; };
        edit->OnMouseDown = [this](MouseButton b, int n) {
            editDowns.push_back(b);
            editCounts.push_back(n);
        };
        button->OnMouseDown = [this](MouseButton b, int n) {
            buttonDowns.push_back(b);
            buttonCounts.push_back(n);
        };
    }

    // Focus checks hold only in an active window, so this waits for activation and returns false
    // if it does not come in time.
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Null until the window has been created natively, hence asked for only after Show.
    QWindow* Handle() { return window.windowHandle(); }

    // A point of a widget, in window coordinates.
    QPoint At(const QWidget* w, QPoint local) const { return w->mapTo(&window, local); }
    QPoint Centre(const QWidget* w) const { return At(w, w->rect().center()); }
    // Inside the panel but clear of its controls: the edit box ends at x 249, the label at y 139.
    // In window coordinates this is (320, 170). A test that adds a control must keep it off this
    // point if it uses it.
    QPoint BarePanel() const { return At(panel, QPoint(300, 150)); }
    // Left of the panel, which starts at x 20, and below it, as it ends at y 219.
    QPoint BareWindow() const { return QPoint(5, 260); }
};

// A new QImage has undefined pixels, so the fill is what makes two pictures of the same size and
// colour compare equal.
QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void pressOnControlKeepsPointerUntilRelease_data();
    void pressOnControlKeepsPointerUntilRelease();
    void movesWithoutButtonReachOnlyTheControlUnderThem();

    void editBoxPress_data();
    void editBoxPress();
    void quickSecondPressIsStillAMouseDown_data();
    void quickSecondPressIsStillAMouseDown();
    void pressAndSlipSelectsNothing();

    void pushButtonClick_data();
    void pushButtonClick();
    void pushButtonWithoutClickHandlerOnlyHearsMouseDowns();
    void speedButtonClicksWithoutTakingFocus();

    void imageBoxSize_data();
    void imageBoxSize();
    void imageBoxShowsParentOutsidePicture_data();
    void imageBoxShowsParentOutsidePicture();
    void imageBoxClick_data();
    void imageBoxClick();

    void labelSize_data();
    void labelSize();

    void radioGroup();
    void barIsSolidBlack();
};

// The last two columns hold the button as Qt sends it and as the handler should report it. The
// label rows give the reported button too, but the test expects no record for them.
void ControlsTest::pressOnControlKeepsPointerUntilRelease_data()
{
    QTest::addColumn<bool>("onButton");  // otherwise on the label
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::addColumn<MouseButton>("reported");
    QTest::newRow("button, left") << true << Qt::LeftButton << MouseButton::Left;
    QTest::newRow("button, right") << true << Qt::RightButton << MouseButton::Right;
    QTest::newRow("button, middle") << true << Qt::MiddleButton << MouseButton::Middle;
    QTest::newRow("label, left") << false << Qt::LeftButton << MouseButton::Left;
    QTest::newRow("label, right") << false << Qt::RightButton << MouseButton::Right;
}

// Carrying a tile: the press on the button must keep every move until the
// release to the button, so that crossing the panel cancels nothing. A
// press on a label keeps them too, though nobody listens there.
void ControlsTest::pressOnControlKeepsPointerUntilRelease()
{
    QFETCH(bool, onButton);
    QFETCH(Qt::MouseButton, pressed);
    QFETCH(MouseButton, reported);
    Scene s;
    QVERIFY(s.Show());
    QWindow* w = s.Handle();
    // Both branches need a common type, as a button pointer and a label pointer do not convert to
    // each other; casting one to QWidget* is enough.
    const QPoint start = s.Centre(onButton ? static_cast<QWidget*>(s.button) : s.label);

    QTest::mouseMove(w, start);
    QTest::mousePress(w, pressed, {}, start);
    // Checked before any release, so the handler must have run on the press itself.
    QCOMPARE(s.buttonDowns, onButton ? std::vector<MouseButton>{reported} : std::vector<MouseButton>{});

    // The path stays on the pressed control at first, then crosses the bare panel twice, the bare
    // window, the label, the button and the edit box, and ends on the edit box. Each of the three
    // listeners is thus passed over while the button is still held.
    for (QPoint p : {start + QPoint(1, 1), s.BarePanel(), s.At(s.panel, QPoint(120, 80)), s.BareWindow(),
                     s.Centre(s.label), s.Centre(s.button), s.Centre(s.edit), s.At(s.edit, QPoint(10, 10))})
        QTest::mouseMove(w, p);
    QCOMPARE(s.panelMoves, 0);
    QCOMPARE(s.window.moves, 0);
    QCOMPARE(s.editMoves, 0);

    // The release lands over the edit box but belongs to the control that was pressed. It ends the
    // grab, so the next move goes to the edit box, which must not have recorded a press of its
    // own.
    QTest::mouseRelease(w, pressed, {}, s.At(s.edit, QPoint(10, 10)));
    QTest::mouseMove(w, s.At(s.edit, QPoint(12, 10)));
    // Only that the edit box hears moves again is asked, not how many.
    QVERIFY(s.editMoves > 0);
    QCOMPARE(s.panelMoves, 0);
    QCOMPARE(s.window.moves, 0);
    QVERIFY(s.editDowns.empty());
    QCOMPARE(s.buttonDowns.size(), onButton ? std::size_t{1} : std::size_t{0});

    // Exactly one: the first move the panel hears in the whole test, which also shows that none
    // was held back and delivered late.
    QTest::mouseMove(w, s.BarePanel());
    QCOMPARE(s.panelMoves, 1);
}

void ControlsTest::movesWithoutButtonReachOnlyTheControlUnderThem()
{
    Scene s;
    QVERIFY(s.Show());
    QWindow* w = s.Handle();

    // Label and button have no move handler in this scene, yet they must swallow the moves instead
    // of passing them up to the panel. Two points on each cover both the entry and a move within
    // the control.
    for (QPoint p : {s.Centre(s.label), s.At(s.label, QPoint(3, 3)), s.Centre(s.button), s.At(s.button, QPoint(5, 5))})
        QTest::mouseMove(w, p);
    QCOMPARE(s.panelMoves, 0);
    QCOMPARE(s.window.moves, 0);

    // Both moves count, the one that enters the edit box and the one inside it.
    QTest::mouseMove(w, s.Centre(s.edit));
    QTest::mouseMove(w, s.At(s.edit, QPoint(5, 5)));
    QCOMPARE(s.editMoves, 2);
    QCOMPARE(s.panelMoves, 0);
    QCOMPARE(s.window.moves, 0);

    // The edit box stays at 2 and the window at 0 while the panel gets these two, so a move is
    // heard in one place and not also by the parents.
    QTest::mouseMove(w, s.BarePanel());
    QTest::mouseMove(w, s.At(s.panel, QPoint(310, 160)));
    QCOMPARE(s.panelMoves, 2);
    QCOMPARE(s.window.moves, 0);

    QTest::mouseMove(w, s.BareWindow());
    QCOMPARE(s.window.moves, 1);
    QCOMPARE(s.panelMoves, 2);
    QCOMPARE(s.editMoves, 2);
}

void ControlsTest::editBoxPress_data()
{
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::addColumn<MouseButton>("reported");
    QTest::newRow("left") << Qt::LeftButton << MouseButton::Left;
    QTest::newRow("right") << Qt::RightButton << MouseButton::Right;
    QTest::newRow("middle") << Qt::MiddleButton << MouseButton::Middle;
}

// Every button steps a square; the press also focuses it as any edit box,
// and no button opens the edit menu.
void ControlsTest::editBoxPress()
{
    QFETCH(Qt::MouseButton, pressed);
    QFETCH(MouseButton, reported);
    Scene s;
    s.edit->setText(QStringLiteral("５"));
    QVERIFY(s.Show());
    // Focus starts on the other control, so that the edit box can only have it later because of
    // the press.
    s.button->setFocus();
    QVERIFY(s.button->hasFocus());

    QTest::mousePress(s.Handle(), pressed, {}, s.Centre(s.edit));
    // A menu may be opened by a posted event; handling the queue first keeps the check from
    // passing too early. Platforms differ on whether a context menu comes with the press or the
    // release, so the test looks after both.
    QCoreApplication::processEvents();
    QCOMPARE(s.editDowns, std::vector<MouseButton>{reported});
    QVERIFY(s.edit->hasFocus());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    QTest::mouseRelease(s.Handle(), pressed, {}, s.Centre(s.edit));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // A middle click may paste into a line edit on some desktops; the text must come through
    // unchanged.
    QCOMPARE(s.edit->text(), QStringLiteral("５"));
    QCOMPARE(s.editDowns.size(), std::size_t{1});
    QVERIFY(s.buttonDowns.empty());
}

void ControlsTest::quickSecondPressIsStillAMouseDown_data()
{
    QTest::addColumn<bool>("onEdit");
    QTest::newRow("edit box") << true;
    QTest::newRow("push button") << false;
}

// Qt delivers the second press of a double click as a double-click event;
// a child clicking a square quickly must still step it twice.
void ControlsTest::quickSecondPressIsStillAMouseDown()
{
    QFETCH(bool, onEdit);
    Scene s;
    QVERIFY(s.Show());
    // The test runs on either control with the same steps; only the lists it reads afterwards
    // differ.
    QWidget* target = onEdit ? static_cast<QWidget*>(s.edit) : s.button;
    if (onEdit) s.edit->setText(QStringLiteral("７"));
    QTest::mouseDClick(s.Handle(), Qt::LeftButton, {}, s.Centre(target));
    const auto& downs = onEdit ? s.editDowns : s.buttonDowns;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(downs, (std::vector<MouseButton>{MouseButton::Left, MouseButton::Left}));
    // The second argument of OnMouseDown is the count within the quick series: 1 for the first
    // press, 2 for the one that comes as a double click.
    QCOMPARE(onEdit ? s.editCounts : s.buttonCounts, (std::vector<int>{1, 2}));
    if (onEdit) QVERIFY(!s.edit->hasSelectedText());  // the digit is not left highlighted
}

// A hand that slips while the button is down neither selects nor scrolls
// the text of an edit box.
void ControlsTest::pressAndSlipSelectsNothing()
{
    Scene s;
    QVERIFY(s.Show());
    s.edit->setText(QStringLiteral("７７"));
    // The edit box is 100 wide, so a third of it is 33: the press comes 33 pixels left of the
    // centre and the release 33 right of it. A plain line edit would select whatever digits lie
    // between.
    s.edit->setCursorPosition(0);
    const QPoint at = s.Centre(s.edit);
    QTest::mousePress(s.Handle(), Qt::LeftButton, {}, at - QPoint(s.edit->width() / 3, 0));
    QTest::mouseMove(s.Handle(), at + QPoint(s.edit->width() / 3, 0));
    QTest::mouseRelease(s.Handle(), Qt::LeftButton, {}, at + QPoint(s.edit->width() / 3, 0));
    QVERIFY(!s.edit->hasSelectedText());
    // The slip adds no second press.
    QCOMPARE(s.editDowns.size(), std::size_t{1});
}

// Ways to act on the button. Declared outside the anonymous namespace and registered below, so
// that a test table can hold it in a column.
enum class Action { LeftClick, RightClick, LeftReleasedOutside, Return, Enter, Space, Escape };
Q_DECLARE_METATYPE(Action)

void ControlsTest::pushButtonClick_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("clicks");
    // A click is a left press and release both on the button. Return and keypad Enter are
    // different Qt keys and have a row each, so that handling one does not hide the lack of the
    // other.
    QTest::newRow("left click") << Action::LeftClick << 1;
    QTest::newRow("right click") << Action::RightClick << 0;
    QTest::newRow("left released off the button") << Action::LeftReleasedOutside << 0;
    QTest::newRow("return") << Action::Return << 1;
    QTest::newRow("keypad enter") << Action::Enter << 1;
    QTest::newRow("space") << Action::Space << 1;
    QTest::newRow("escape") << Action::Escape << 0;
}

void ControlsTest::pushButtonClick()
{
    QFETCH(Action, action);
    QFETCH(int, clicks);
    Scene s;
    // Set before the window is shown; the counter belongs to the scene and so outlives the
    // handler's use.
    s.button->OnClick = [&s] { ++s.clicks; };
    QVERIFY(s.Show());
    // Keys sent to the window go to the widget that has the focus, so without this the key rows
    // would test some other control.
    s.button->setFocus();
    QVERIFY(s.button->hasFocus());
    QWindow* w = s.Handle();
    const QPoint centre = s.Centre(s.button);

    switch (action) {
    case Action::LeftClick:
        QTest::mouseClick(w, Qt::LeftButton, {}, centre);
        break;
    case Action::RightClick:
        QTest::mouseClick(w, Qt::RightButton, {}, centre);
        break;
    case Action::LeftReleasedOutside:
        QTest::mousePress(w, Qt::LeftButton, {}, centre);
        // The pointer leaves the button before the release, as a hand would, so the button can
        // notice that it is no longer under the pointer.
        QTest::mouseMove(w, s.BarePanel());
        QTest::mouseRelease(w, Qt::LeftButton, {}, s.BarePanel());
        break;
    case Action::Return:
        QTest::keyClick(w, Qt::Key_Return);
        break;
    case Action::Enter:
        // The modifier marks the key as one of the keypad, as a real keyboard reports it.
        QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Action::Space:
        QTest::keyClick(w, Qt::Key_Space);
        break;
    case Action::Escape:
        QTest::keyClick(w, Qt::Key_Escape);
        break;
    }
    QCOMPARE(s.clicks, clicks);
}

// A tile reacts to a button going down only: keys and clicks do nothing.
void ControlsTest::pushButtonWithoutClickHandlerOnlyHearsMouseDowns()
{
    Scene s;
    QVERIFY(s.Show());
    s.button->setFocus();
    QWindow* w = s.Handle();
    // The button has the focus but no OnClick. The keys must neither fail on the empty handler nor
    // turn into mouse downs.
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Space);
    QVERIFY(s.buttonDowns.empty());
    // A complete click still gives one record, from its press; the release adds nothing.
    QTest::mouseClick(w, Qt::LeftButton, {}, s.Centre(s.button));
    QCOMPARE(s.buttonDowns, std::vector<MouseButton>{MouseButton::Left});
}

void ControlsTest::speedButtonClicksWithoutTakingFocus()
{
    Scene s;
    auto* speed = new SpeedButton(s.panel);
    // Fills x 150 to 246 and y 100 to 178 of the panel, clear of the edit box above it and the
    // label to its left.
    Place(*speed, 150, 100, 97, 79);
    int clicks = 0;
    speed->OnClick = [&clicks] { ++clicks; };
    QVERIFY(s.Show());
    // The edit box has the focus before the click and must still have it after, so text entry can
    // go on undisturbed.
    s.edit->setFocus();
    QVERIFY(s.edit->hasFocus());

    QTest::mouseClick(s.Handle(), Qt::LeftButton, {}, s.Centre(speed));
    QCOMPARE(clicks, 1);
    QVERIFY(s.edit->hasFocus());
    QVERIFY(!speed->hasFocus());

    // The count stays at 1, as only the left button clicks.
    QTest::mouseClick(s.Handle(), Qt::RightButton, {}, s.Centre(speed));
    QCOMPARE(clicks, 1);
    // Tab walks the focus chain, and the speed button must not be reached that way either.
    QTest::keyClick(s.Handle(), Qt::Key_Tab);
    QVERIFY(!speed->hasFocus());
}

// With autoSize the picture's size replaces the placed one, larger or smaller; without it the
// placed size stands whatever the picture.
void ControlsTest::imageBoxSize_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QSize>("placed");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("auto grows") << true << QSize(41, 35) << QSize(60, 70) << QSize(60, 70);
    QTest::newRow("auto shrinks") << true << QSize(59, 61) << QSize(41, 35) << QSize(41, 35);
    QTest::newRow("fixed keeps size for a larger picture") << false << QSize(59, 61) << QSize(100, 90)
                                                           << QSize(59, 61);
    QTest::newRow("fixed keeps size for a smaller picture") << false << QSize(81, 81) << QSize(41, 35)
                                                            << QSize(81, 81);
}

void ControlsTest::imageBoxSize()
{
    QFETCH(bool, autoSize);
    QFETCH(QSize, placed);
    QFETCH(QSize, picture);
    QFETCH(QSize, expected);
    QWidget parent;
    ImageBox image(&parent, autoSize);
    Place(image, 7, 9, placed.width(), placed.height());
    image.SetPicture(Filled(picture, Qt::red));
    // The top-left corner stays at (7, 9) in each row; only the size may follow the picture.
    QCOMPARE(image.geometry(), QRect(QPoint(7, 9), expected));
    // A fixed frame keeps the whole picture: 100 × 90 is still reported from a 59 × 61 box, so
    // cutting happens in drawing and not in what is stored.
    QCOMPARE(image.Picture().size(), picture);
}

// The frame is 59 × 61. Probes sit at the edges: (40, 34) is the last pixel of the 41 × 35 picture
// and (58, 60) the last of the frame, while (61, 30) lies within the 100 × 100 picture but past
// the frame, so the panel must show there.
void ControlsTest::imageBoxShowsParentOutsidePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("probe");  // relative to the image's top-left
    QTest::addColumn<bool>("pictureShown");
    QTest::newRow("inside a small picture") << QSize(41, 35) << QPoint(40, 34) << true;
    QTest::newRow("right of a small picture") << QSize(41, 35) << QPoint(45, 10) << false;
    QTest::newRow("below a small picture") << QSize(41, 35) << QPoint(10, 40) << false;
    QTest::newRow("inside a large picture") << QSize(100, 100) << QPoint(58, 60) << true;
    QTest::newRow("past the frame of a large picture") << QSize(100, 100) << QPoint(61, 30) << false;
}

// A fixed frame draws the picture from its top-left corner, unscaled; the
// panel's button face shows around a small picture, a large one is cut.
void ControlsTest::imageBoxShowsParentOutsidePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QPoint, probe);
    QFETCH(bool, pictureShown);
    QWidget window;
    QPalette palette = window.palette();
    // The window is green and the panel's face beige, so a pixel that took the window's colour by
    // mistake would be told from the right one.
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    window.resize(200, 200);
    auto* panel = new Panel(&window);
    palette = panel->palette();
    palette.setColor(QPalette::Button, QColor(200, 190, 180));
    panel->setPalette(palette);
    Place(*panel, 10, 10, 180, 180);
    auto* image = new ImageBox(panel, false);
    Place(*image, 20, 20, 59, 61);
    image->SetPicture(Filled(picture, QColor(255, 0, 0)));

    // Grabbing the panel draws it with its children, though the window is not shown.
    const QImage shot = panel->grab().toImage();
    // The image sits at (20, 20) in the panel, so the probe (45, 10) reads pixel (65, 30) of the
    // shot.
    const QColor seen = shot.pixelColor(image->pos() + probe);
    QCOMPARE(seen, pictureShown ? QColor(255, 0, 0) : QColor(200, 190, 180));
}

// The last column lists the counts given to OnClick in order; an empty list means no click at all.
void ControlsTest::imageBoxClick_data()
{
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::addColumn<bool>("releaseInside");
    QTest::addColumn<bool>("quickSecondPress");
    QTest::addColumn<std::vector<int>>("clicks");
    QTest::newRow("left inside") << Qt::LeftButton << true << false << std::vector<int>{1};
    QTest::newRow("left released outside") << Qt::LeftButton << false << false << std::vector<int>{};
    QTest::newRow("right inside") << Qt::RightButton << true << false << std::vector<int>{};
    // The second press comes as a double click: a click counted 2.
    QTest::newRow("left double click") << Qt::LeftButton << true << true << std::vector<int>{1, 2};
    QTest::newRow("right double click") << Qt::RightButton << true << true << std::vector<int>{};
}

void ControlsTest::imageBoxClick()
{
    QFETCH(Qt::MouseButton, pressed);
    QFETCH(bool, releaseInside);
    QFETCH(bool, quickSecondPress);
    QFETCH(std::vector<int>, clicks);
    Scene s;
    auto* image = new ImageBox(s.panel, true);
    Place(*image, 150, 100, 41, 35);
    image->SetPicture(Filled(QSize(41, 35), Qt::blue));
    std::vector<int> seen;
    int moves = 0;
    image->OnClick = [&seen](int n) { seen.push_back(n); };
    image->OnMouseMove = [&moves] { ++moves; };
    QVERIFY(s.Show());
    QWindow* w = s.Handle();

    // The image hears the plain move itself. The final check on the panel then covers this move
    // and the ones during the press.
    QTest::mouseMove(w, s.Centre(image));
    QCOMPARE(moves, 1);
    if (quickSecondPress) {
        // Sends both presses and releases at one point, so neither is taken for a drag.
        QTest::mouseDClick(w, pressed, {}, s.At(image, QPoint(2, 2)));
    } else {
        QTest::mousePress(w, pressed, {}, s.Centre(image));
        // The inside release is at another point than the press, to show that a small slip within
        // the image still clicks.
        const QPoint release = releaseInside ? s.At(image, QPoint(2, 2)) : s.BarePanel();
        QTest::mouseMove(w, release);
        QTest::mouseRelease(w, pressed, {}, release);
    }
    QCOMPARE(seen, clicks);
    // Holds for the outside row too: the pointer is over the bare panel when the button goes up,
    // but until then the moves belong to the image.
    QCOMPARE(s.panelMoves, 0);
}

void ControlsTest::labelSize_data()
{
    QTest::addColumn<bool>("autoSize");
    QTest::newRow("auto") << true;
    QTest::newRow("fixed") << false;
}

void ControlsTest::labelSize()
{
    QFETCH(bool, autoSize);
    QWidget parent;
    Label label(&parent, autoSize);
    Place(label, 87, 32, 22, 12);
    label.SetCaption(QStringLiteral("こたえは、このかずをドラッグしてください"));
    // A fixed label keeps the placed rectangle even though the long caption cannot fit in 22 × 12;
    // the remaining checks concern autoSize alone.
    if (!autoSize) {
        QCOMPARE(label.geometry(), QRect(87, 32, 22, 12));
        return;
    }
    QCOMPARE(label.pos(), QPoint(87, 32));
    QCOMPARE(label.size(), label.sizeHint());
    // Shows that the label really grew from the placed width, which a comparison with sizeHint
    // alone would not say.
    QVERIFY(label.width() > 22);

    const int before = label.height();
    QFont big = label.font();
    big.setPixelSize(40);
    // No new caption follows, so the label has to resize on the change of font by itself.
    label.setFont(big);
    QCOMPARE(label.size(), label.sizeHint());
    QVERIFY(label.height() > before);

    // An empty caption takes no width, and the next one must bring the label back to full size at
    // the same position.
    label.SetCaption({});
    QCOMPARE(label.width(), 0);
    label.SetCaption(QStringLiteral("10"));
    QCOMPARE(label.size(), label.sizeHint());
    QCOMPARE(label.pos(), QPoint(87, 32));
}

void ControlsTest::radioGroup()
{
    Scene s;
    auto* group = new RadioGroup(s.panel, QStringLiteral("はんい"),
                                 {QStringLiteral("１０まで"), QStringLiteral("２０まで"), QStringLiteral("１００まで"),
                                  QStringLiteral("１０００まで"), QStringLiteral("９９９９まで")});
    Place(*group, 190, 55, 167, 140);
    QCOMPARE(group->Count(), 5);
    // A new group starts with its first item chosen.
    QCOMPARE(group->ItemIndex(), 0);
    // Valid indexes are 0 to 4; one past the end gives null.
    QCOMPARE(group->Item(5), nullptr);

    group->SetItemIndex(3);
    QCOMPARE(group->ItemIndex(), 3);
    // An index of -1 leaves no item chosen. The click further down therefore has to choose the
    // second item from nothing.
    group->SetItemIndex(-1);
    QCOMPARE(group->ItemIndex(), -1);

    QVERIFY(s.Show());
    // One column, evenly spaced, spread down the group below its caption.
    const int step = group->Item(1)->y() - group->Item(0)->y();
    // The group is 140 high, so five steps must exceed 70, which means at least 15 pixels from
    // item to item. Items crowded together at the top would fail.
    QVERIFY(step * group->Count() > group->height() / 2);
    for (int i = 0; i < group->Count(); ++i) {
        const QRect r = group->Item(i)->geometry();
        QCOMPARE(r.y(), group->Item(0)->y() + i * step);
        QCOMPARE(r.x(), group->Item(0)->x());
        // The first item must start below half a line of text, where the caption stands, and the
        // last must end within the group.
        QVERIFY(r.top() > group->fontMetrics().height() / 2);
        QVERIFY(r.bottom() < group->height());
    }

    // Clicks near the left end, at half height, where the round mark is, as the item may reach
    // well beyond its text.
    QRadioButton* second = group->Item(1);
    QTest::mouseClick(s.Handle(), Qt::LeftButton, {},
                      s.At(second, QPoint(8, second->height() / 2)));
    QCOMPARE(group->ItemIndex(), 1);
    // The radio buttons are two levels below the panel, and a move over one must not climb up to
    // it.
    QTest::mouseMove(s.Handle(), s.Centre(second));
    QCOMPARE(s.panelMoves, 0);
}

void ControlsTest::barIsSolidBlack()
{
    QWidget parent;
    Bar bar(&parent);
    Place(bar, 16, 291, 320, 4);
    const QImage shot = bar.grab().toImage();
    QCOMPARE(shot.size(), QSize(320, 4));
    // Two opposite corners and a point between them: a border or a lighter edge on the 4-pixel bar
    // would show at the corners.
    for (QPoint p : {QPoint(0, 0), QPoint(319, 3), QPoint(160, 2)}) QCOMPARE(shot.pixelColor(p), QColor(Qt::black));
}

QTEST_MAIN(ControlsTest)
#include "platform_controls_test.moc"
