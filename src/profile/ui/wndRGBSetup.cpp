/*
 * Runs the window that chooses the display RGB working space. Event_Open fills the combo with the
 * profiles found in the standard folders plus a final custom row, and PopulateCurrentProfile
 * selects the row of crtProfile, which fires pmICCs_Change. A profile row is read by ReadProfile
 * into locked xy fields and the gamma page, while the custom row unlocks the fields. InitxyPlot
 * paints the points into xyPicture, which cvLab shows, and InitGammaPlot passes the curve to
 * xPlot. Ok builds a string in TheNewProfile, checks and stores it, and puts the previous string
 * back when storing fails.
 */
#include "profile/ui/wndRGBSetup.h"

#include "profile/ui/ProfileTool.h"
#include "colour/ColorEngineSetup.h"
#include "colour/RGBSpaceConstants.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "profile/ProfileReader.h"
#include "profile/ToneCurve.h"
#include "profile/ui/gammaPlot.h"
#include "controls/ControlPaint.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>

namespace {

// A function-local static shared by all windows: SetMessageSink changes every later showMessage,
// and an empty sink sends messages to the message box.
wndRGBSetup::MessageSink& messageSink()
{
    static wndRGBSetup::MessageSink sink;
    return sink;
}

// Text of the last combo row; the code finds that row by its index (count - 1), not by this text.
const QString kCustomRow = QStringLiteral("Custom setup...");

// A canvas that paints what its owner gives it.
class PaintCanvas : public QWidget {
public:
    using Painter = std::function<void(QPainter&)>;
    // The painter must be callable: paintEvent invokes it on each paint.
    PaintCanvas(QWidget* parent, Painter painter)
        : QWidget(parent)
        , m_painter(std::move(painter))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_painter(p);
    }

private:
    Painter m_painter;
};

// Changes only the Base role, the background of a line edit's text area; every other role keeps
// its colour.
void setBackground(QLineEdit* field, const QColor& colour)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, colour);
    field->setPalette(pal);
}

}

void wndRGBSetup::SetMessageSink(MessageSink sink) { messageSink() = std::move(sink); }

// WA_DeleteOnClose makes each close() (from Ok, Cancel or Escape) destroy the window; the content
// size is fixed before the controls are placed.
wndRGBSetup::wndRGBSetup()
    : SingleToolWindow(QStringLiteral("wndRGBSetup"), ProfileTool::Row())
{
    setWindowTitle(toolTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    content = MakeContent();
    SetFixedContentSize(content, 322, 345);
    CreateControls();
}

wndRGBSetup::~wndRGBSetup() = default;

void wndRGBSetup::CreateControls()
{
    QWidget* c = content;
    const QFont f10 = PixelFont(10);
    c->setFont(f10);

    gbProfiles = new QGroupBox(QStringLiteral("RGB Space"), c);
    gbProfiles->setObjectName(QStringLiteral("gbProfiles"));
    gbProfiles->setGeometry(10, 10, 302, 52);
    pmICCs = new QComboBox(c);
    pmICCs->setObjectName(QStringLiteral("pmICCs"));
    pmICCs->setGeometry(20, 33, 280, 20);
    // Also fires for index changes made by code, such as the selection in PopulateCurrentProfile;
    // Event_Open blocks it only while it refills the list.
    connect(pmICCs, &QComboBox::currentIndexChanged, this, [this](int) { pmICCs_Change(); });

    textnview = new QTabBar(c);
    textnview->setObjectName(QStringLiteral("textnview"));
    textnview->addTab(QStringLiteral("Tristimulus (xy)"));
    textnview->addTab(QStringLiteral("Gamma"));
    textnview->setDrawBase(false);
    textnview->setGeometry(10, 70, 302, 24);
    pages = new QStackedWidget(c);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setGeometry(10, 94, 302, 203);
    pages->setFrameShape(QFrame::StyledPanel);
    auto* tab1 = new QWidget(pages);
    auto* tab2 = new QWidget(pages);
    pages->addWidget(tab1);
    pages->addWidget(tab2);
    // Tab and page indices match: 0 is the xy page and 1 is the gamma page.
    connect(textnview, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    // Controls on the pages are placed in window pixels.
    auto at = [](QWidget* w, int x, int y, int width, int height) { w->setGeometry(x - 10, y - 94, width, height); };

    // Places a label at window coordinates through at(), e.g. 19,111 lands at 9,17 on the page;
    // vertical centring is always added to the given alignment.
    auto label = [&](QWidget* page, const char* name, const QString& text, int x, int y, int w, int h,
                     const QColor& colour, Qt::Alignment align) {
        auto* l = new QLabel(text, page);
        l->setObjectName(QLatin1String(name));
        at(l, x, y, w, h);
        ControlPaint::SetTextColour(l, colour);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    label(tab1, "StaticText5", QStringLiteral("Weiß"), 19, 111, 40, 18, Qt::black, Qt::AlignRight);
    label(tab1, "StaticText4", QStringLiteral("Rot"), 19, 156, 40, 20, QColor(191, 63, 63), Qt::AlignRight);
    label(tab1, "StaticText3", QStringLiteral("Grün"), 19, 201, 40, 20, QColor(63, 191, 63), Qt::AlignRight);
    label(tab1, "StaticText2", QStringLiteral("Blau"), 19, 246, 40, 20, QColor(63, 63, 193), Qt::AlignRight);
    // Tops of the eight xy fields: index 2i is the x and 2i+1 the y of white, red, green and blue
    // in turn, with each y field 20 pixels below its x.
    const int fieldTop[8] = {111, 131, 156, 176, 201, 221, 246, 266};
    for (int k = 0; k < 8; ++k) {
        auto* f = new doubleEditField(tab1);
        f->setObjectName(QStringLiteral("efXYZs%1").arg(k));
        at(f, 67, fieldTop[k], 50, 18);
        f->nType = 1;
        f->MinVal = 0;
        // xy chromaticities lie in 0..1, shown with five decimals like the values ReadProfile
        // writes.
        f->MaxVal = 1.0;
        f->Precision = 5;
        // Each field passes its own index, so efXYZs_TextChange can skip read-only fields.
        connect(f, &doubleEditField::TextChange, this, [this, k] { efXYZs_TextChange(k); });
        efXYZs[k] = f;
    }
    // Only copies the prepared image; InitxyPlot does the drawing and then asks for a repaint.
    cvLab = new PaintCanvas(tab1, [this](QPainter& p) {
        if (!xyPicture.isNull())
            p.drawImage(0, 0, xyPicture);
    });
    cvLab->setObjectName(QStringLiteral("cvLab"));
    at(cvLab, 127, 111, 173, 173);

    xPlot = new gammaPlot(tab2);
    xPlot->setObjectName(QStringLiteral("xPlot"));
    at(xPlot, 127, 111, 173, 173);
    txtGammas[0] = label(tab2, "txtGammas0", QStringLiteral("Single"), 19, 111, 39, 18, Qt::black, Qt::AlignLeft);
    efGamma = new doubleEditField(tab2);
    efGamma->setObjectName(QStringLiteral("efGamma"));
    at(efGamma, 61, 111, 56, 18);
    efGamma->nType = 1;
    efGamma->MinVal = 0;
    // A single gamma from 0 to 3 with two decimals.
    efGamma->MaxVal = 3.0;
    efGamma->Precision = 2;
    connect(efGamma, &doubleEditField::TextChange, this, &wndRGBSetup::efGamma_TextChange);
    chkSRGBGamma = new QCheckBox(QStringLiteral("sRGB Gamma"), tab2);
    chkSRGBGamma->setObjectName(QStringLiteral("chkSRGBGamma"));
    at(chkSRGBGamma, 19, 141, 98, 16);
    connect(chkSRGBGamma, &QCheckBox::toggled, this, [this](bool) { chkSRGBGamma_Action(); });
    // Six parameter rows a..f, 20 pixels apart and hidden until the sRGB box is ticked; their
    // values sit in frameless, read-only, unfocusable edits with the window colour, so they read
    // like labels.
    const char* letters[6] = {"a", "b", "c", "d", "e", "f"};
    for (int k = 0; k < 6; ++k) {
        txtGammas[k + 1] = label(tab2, "", QLatin1String(letters[k]), 21, 162 + 20 * k, 13, 18, Qt::black,
                                 Qt::AlignRight);
        txtGammas[k + 1]->setObjectName(QStringLiteral("txtGammas%1").arg(k + 1));
        txtGammas[k + 1]->setVisible(false);
        auto* x = new QLineEdit(tab2);
        x->setObjectName(QStringLiteral("xGammas%1").arg(k));
        at(x, 41, 165 + 20 * k, 70, 18);
        x->setReadOnly(true);
        x->setFrame(false);
        x->setFocusPolicy(Qt::NoFocus);
        setBackground(x, palette().color(QPalette::Window));
        x->setVisible(false);
        xGammas[k] = x;
    }

    auto button = [c](const char* name, const char* face, int x, int y, int w, const QString& caption) {
        auto* b = new iButton(c);
        b->setObjectName(QLatin1String(name));
        b->Faces = Pictures::GetFrames(QLatin1String(face));
        b->setGeometry(x, y, w, 24);
        if (!caption.isEmpty())
            b->setCaption(caption);
        return b;
    };
    btnHelp = button("btnHelp", "infobubble24", 10, 310, 24, QString());
    btnHelp->setToolTip(QStringLiteral("Hilfe"));
    btnSimpleSRGB = button("btnSimpleSRGB", "emptyfacewide24", 42, 310, 130, QStringLiteral("Default (Simple sRGB)"));
    btnSetProfile = button("btnSetProfile", "emptyface24", 183, 310, 65, QStringLiteral("Ok"));
    btnCancel = button("btnCancel", "emptyface24", 249, 310, 65, QStringLiteral("Abbrechen"));
    connect(btnHelp, &iButton::Action, this, &wndRGBSetup::btnHelp_Action);
    connect(btnSimpleSRGB, &iButton::Action, this, &wndRGBSetup::btnSimpleSRGB_Action);
    connect(btnSetProfile, &iButton::Action, this, &wndRGBSetup::btnSetProfile_Action);
    connect(btnCancel, &iButton::Action, this, &wndRGBSetup::btnCancel_Action);

    // Return and Escape: push buttons above the visible area carry the two roles.
    btnOk = new QPushButton(QStringLiteral("OK"), c);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(54, -59, 30, 20);
    btnCancel1 = new QPushButton(QStringLiteral("Cancel"), c);
    btnCancel1->setObjectName(QStringLiteral("btnCancel1"));
    btnCancel1->setGeometry(10, -59, 30, 20);
    connect(btnOk, &QPushButton::clicked, this, &wndRGBSetup::btnSetProfile_Action);
    connect(btnCancel1, &QPushButton::clicked, this, &wndRGBSetup::btnCancel_Action);
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* s = new QShortcut(QKeySequence(key), this);
        connect(s, &QShortcut::activated, btnOk, &QPushButton::click);
        // Slots 0 and 1 hold Return and Enter and slot 2 holds Escape; eventFilter switches all
        // three together.
        keyShortcuts[key == Qt::Key_Return ? 0 : 1] = s;
    }
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, btnCancel1, &QPushButton::click);
    keyShortcuts[2] = esc;
    // In the open profile popup these keys take the row or close the list, nothing more: the
    // window's shortcuts would otherwise see them first, even with the popup holding the keys.
    profilePopup = pmICCs->view()->window();
    // The popup is the combo view's top-level window, so its Show and Hide events reach
    // eventFilter.
    profilePopup->installEventFilter(this);
}

bool wndRGBSetup::eventFilter(QObject* watched, QEvent* event)
{
    // The popup closes on the key's shortcut check (before the key is delivered), so the
    // shortcuts come back only after that key has been dealt with.
    if (watched == profilePopup && event->type() == QEvent::Show) {
        for (QShortcut* s : keyShortcuts)
            s->setEnabled(false);
    } else if (watched == profilePopup && event->type() == QEvent::Hide) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (QShortcut* s : keyShortcuts)
                    s->setEnabled(true);
            },
            Qt::QueuedConnection);
    }
    // Every event is passed on; the filter only switches the shortcuts and consumes nothing.
    return SingleToolWindow<wndRGBSetup>::eventFilter(watched, event);
}

void wndRGBSetup::Opened()
{
    // The buttons stay disabled from here until Event_Open has listed the profiles; the two store
    // actions test that state, so Return does nothing meanwhile.
    for (doubleEditField* f : efXYZs)
        f->open();
    efGamma->open();
    // Back to the no-curve state (gamma -1), so no old curve or caption shows before InitGammaPlot
    // runs.
    xPlot->Event_Open();
    for (iButton* b : {btnHelp, btnSimpleSRGB, btnSetProfile, btnCancel}) {
        b->open();
        b->setiEnabled(false);
    }
    Event_Open();
}

void wndRGBSetup::Event_Open()
{
    profilesPath = ProfileReader::StandardFolders();
    {
        // Blocks currentIndexChanged while the list is cleared and refilled, so pmICCs_Change does
        // not read each profile as rows come and go.
        const QSignalBlocker block(pmICCs);
        pmICCs->clear();
        for (const QString& file : ProfileReader::DisplayProfileFiles(profilesPath)) {
            // The shown text is the profile's description; the item data and tooltip hold the file
            // path that ReadProfile opens.
            pmICCs->addItem(ProfileDescription(file), file);
            pmICCs->setItemData(pmICCs->count() - 1, file, Qt::ToolTipRole);
        }
        pmICCs->addItem(kCustomRow);
        // No row is current after the refill, so the selection in PopulateCurrentProfile is always
        // a change and runs pmICCs_Change.
        pmICCs->setCurrentIndex(-1);
    }
    // The image must exist before PopulateCurrentProfile: InitxyPlot, reached through
    // pmICCs_Change, does nothing while xyPicture is null.
    xyPicture = QImage(173, 173, QImage::Format_ARGB32);
    xyPicture.fill(Qt::transparent);
    PopulateCurrentProfile();
    for (iButton* b : {btnCancel, btnHelp, btnSetProfile, btnSimpleSRGB})
        b->setiEnabled(true);
}

bool wndRGBSetup::IsDisplayClassProfile(const QString& file) const
{
    return ProfileReader::IsDisplayClassProfile(file);
}

QString wndRGBSetup::ProfileDescription(const QString& file) const
{
    return ProfileReader::ProfileDescription(file);
}

double wndRGBSetup::localeValue(const QLineEdit* field) const
{
    // The first character of the international separator is the decimal separator, or '.' when
    // that setting is empty.
    const QString& sep = Globals::InternationalSeparator;
    return NumberText::ValWithSeparator(field->text(), sep.isEmpty() ? QChar(u'.') : sep.at(0));
}

void wndRGBSetup::PopulateCurrentProfile()
{
    // A damaged string with fewer than ten fields takes the missing ones from the default.
    QStringList fields = RGBSpaceConstants::crtProfile().split(u'|');
    // Field layout: 0 is the name, 1 the gamma (-1 for the sRGB curve), and 2..9 the x and y of
    // white, red, green and blue; e.g. "sRGB|2.2" takes fields 2..9 from the default.
    const QStringList defaults = RGBSpaceConstants::DefaultProfile.split(u'|');
    for (qsizetype i = fields.size(); i < defaults.size(); ++i)
        fields << defaults[i];

    const int last = pmICCs->count() - 1;
    // Starts at the custom row; the name "<custom>", or a name that matches no row text after
    // SafeProfileName (ignoring case), leaves it there.
    int row = last;
    if (fields[0] != QLatin1String("<custom>"))
        for (int i = 0; i < last; ++i)
            if (RGBSpaceConstants::SafeProfileName(pmICCs->itemText(i)).compare(fields[0], Qt::CaseInsensitive) == 0) {
                row = i;
                break;
            }
    // Fires pmICCs_Change, which reads a profile row's file into the fields; only the custom row
    // takes its values from the string below.
    pmICCs->setCurrentIndex(row);
    const double gamma = NumberText::Val(fields[1]);
    if (row == last) {
        // An sRGB-curve gamma (-1) shows as 2.4; the xy values are written after pmICCs_Change has
        // already unlocked the fields for this row.
        efGamma->setDoubleValue(gamma == -1 ? 2.4 : gamma);
        for (int k = 0; k < 8; ++k)
            efXYZs[k]->setDoubleValue(NumberText::Val(fields[k + 2]));
    }
    // toggled fires only on a change of state, and then runs chkSRGBGamma_Action, which shows a..f
    // and sets type 3.
    if (gamma == -1)
        chkSRGBGamma->setChecked(true);
}

void wndRGBSetup::setFieldsEditable(bool editable)
{
    // Editable fields get white and locked ones the window colour, so the state can be seen;
    // efGamma is left to the callers.
    const QColor fill = palette().color(QPalette::Window);
    for (doubleEditField* f : efXYZs) {
        f->setReadOnly(!editable);
        setBackground(f, editable ? QColor(255, 255, 255) : fill);
    }
}

void wndRGBSetup::pmICCs_Change()
{
    const int index = pmICCs->currentIndex();
    // With no current row there is nothing to show.
    if (index < 0)
        return;
    // The custom row keeps whatever the fields hold and lets the user edit them; efGamma is
    // editable only while the sRGB box is unticked.
    if (index == pmICCs->count() - 1) {
        setFieldsEditable(true);
        efGamma->setReadOnly(chkSRGBGamma->isChecked());
        setBackground(efGamma, chkSRGBGamma->isChecked() ? palette().color(QPalette::Window) : QColor(255, 255, 255));
        chkSRGBGamma->setEnabled(true);
        chkSRGBGamma->setVisible(true);
    } else {
        // Reads the file path kept in the row's item data, then locks the fields and the box.
        ReadProfile(pmICCs->itemData(index).toString());
        efGamma->setReadOnly(true);
        setBackground(efGamma, palette().color(QPalette::Window));
        setFieldsEditable(false);
        chkSRGBGamma->setEnabled(false);
    }
    // Redraws once for either kind of row, after all eight fields hold their values.
    InitxyPlot();
}

void wndRGBSetup::ReadProfile(const QString& file)
{
    const ProfileReader::Reading r = ProfileReader::ReadProfile(file);
    // A file that cannot be read leaves every field as it was.
    if (!r.opened)
        return;
    const ProfileReader::WorkingSpacePoints points = ProfileReader::NativePoints(r);
    // Writes one x,y pair to fields k and k+1 only when the profile has that point; a point that
    // is present but has no chromaticity empties both fields.
    auto pair = [&](int k, bool present, const std::optional<ProfileReader::Chromaticity>& c) {
        if (!present)
            return;
        efXYZs[k]->setText(c ? NumberText::Format(c->x, u"-##0.00000") : QString());
        efXYZs[k + 1]->setText(c ? NumberText::Format(c->y, u"-##0.00000") : QString());
    };
    pair(0, r.white.has_value(), points.white);
    pair(2, r.red.has_value(), points.red);
    pair(4, r.green.has_value(), points.green);
    pair(6, r.blue.has_value(), points.blue);
    // Only the red channel's curve feeds the gamma page; without one, the page keeps its previous
    // values and plot.
    if (!r.redCurve)
        return;
    // The box is set first: its action writes its own defaults, which the profile's values
    // then replace.
    const ToneCurve::Choice choice = ToneCurve::Choose(*r.redCurve);
    // An sRGB-like curve: parameter 0 (the gamma) goes to efGamma and parameters 1..6 to the a..f
    // fields, four decimals each; gammaType takes the chosen function type.
    if (choice.kind == ToneCurve::Kind::SRGBCurve) {
        chkSRGBGamma->setVisible(true);
        chkSRGBGamma->setChecked(true);
        gammaType = choice.type;
        for (int k = 0; k < 6; ++k)
            xGammas[k]->setText(NumberText::Format(choice.parameters[k + 1], u"#.0000"));
        efGamma->setText(NumberText::Format(choice.parameters[0], u"#.0000"));
    } else {
        chkSRGBGamma->setVisible(false);
        chkSRGBGamma->setChecked(false);
        // Any other curve is shown as a single gamma of type 0 with five decimals.
        gammaType = 0;
        efGamma->setText(NumberText::Format(choice.gamma, u"##.00000"));
    }
    InitGammaPlot();
}

void wndRGBSetup::efXYZs_TextChange(int index)
{
    // Read-only fields are filled by ReadProfile, and pmICCs_Change then redraws once; only edits
    // in the custom row redraw on each change.
    if (!efXYZs[index]->isReadOnly())
        InitxyPlot();
}

// Every change of the gamma text redraws the curve.
void wndRGBSetup::efGamma_TextChange() { InitGammaPlot(); }

void wndRGBSetup::chkSRGBGamma_Action()
{
    const bool ticked = chkSRGBGamma->isChecked();
    // Ticked locks the gamma at 2.4 and uses type 3; unticked uses type 0 with a single editable
    // gamma.
    efGamma->setReadOnly(ticked);
    if (ticked) {
        setBackground(efGamma, palette().color(QPalette::Window));
        txtGammas[0]->setText(QStringLiteral("Gamma"));
        gammaType = 3;
        efGamma->setDoubleValue(2.4);
    } else {
        txtGammas[0]->setText(QStringLiteral("Single"));
        setBackground(efGamma, QColor(255, 255, 255));
        gammaType = 0;
    }
    for (int k = 0; k < 6; ++k) {
        xGammas[k]->setVisible(ticked);
        txtGammas[k + 1]->setVisible(ticked);
    }
    // Rounded sRGB parameters a..f, written in both states; while unticked they stay hidden but
    // InitGammaPlot still reads them.
    const double srgb[6] = {0.9479, 0.0521, 0.0774, 0.0404, 0, 0};
    for (int k = 0; k < 6; ++k)
        xGammas[k]->setText(NumberText::Format(srgb[k], u"0.0000"));
    // Redraws only while the box is shown and enabled, which pmICCs_Change arranges for the custom
    // row; for a profile row, ReadProfile overwrites these values and then draws.
    if (!chkSRGBGamma->isHidden() && chkSRGBGamma->isEnabled()) {
        InitGammaPlot();
        if (!ticked)
            efGamma->setDoubleValue(2.19);
    }
}

QString wndRGBSetup::TheNewProfile() const
{
    // The last row is stored as "<custom>" and any other row by its shown text, which
    // PopulateCurrentProfile later matches against the row texts.
    const bool custom = pmICCs->currentIndex() == pmICCs->count() - 1;
    const QString name = custom ? QStringLiteral("<custom>") : pmICCs->currentText();
    // -1 marks the sRGB curve, as PopulateCurrentProfile expects when reading it back; the eight
    // xy values go in field order, from white x to blue y.
    const double gamma = chkSRGBGamma->isChecked() ? -1 : localeValue(efGamma);
    std::array<double, 8> v{};
    for (int k = 0; k < 8; ++k)
        v[k] = localeValue(efXYZs[k]);
    return RGBSpaceConstants::MakeProfileString(name, gamma, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

void wndRGBSetup::btnSetProfile_Action()
{
    // Return reaches here through btnOk even while the iButtons are disabled, so the enabled state
    // is tested here.
    if (!btnSetProfile->iEnabled())
        return;
    const QString profile = TheNewProfile();
    // Values that describe no working space (a y of 0, a gamma of 0, primaries on one line)
    // are not stored: the engine would refuse them, and the next start would fall back.
    if (!RGBSpaceConstants::IsUsableProfile(profile)) {
        showMessage(QStringLiteral("Diese Werte beschreiben keinen RGB-Arbeitsfarbraum. Bitte prüfen Sie den "
                                   "Weißpunkt, die Primärfarben und das Gamma."));
        return;
    }
    const QString previous = RGBSpaceConstants::crtProfile();
    // StoreProfile takes no profile, so the new string is installed first and the previous one is
    // put back when saving fails.
    RGBSpaceConstants::SetCrtProfile(profile);
    QString error;
    if (!RGBSpaceConstants::StoreProfile(&error)) {
        RGBSpaceConstants::SetCrtProfile(previous);
        showMessage(QStringLiteral("Die RGB-Einstellungen konnten nicht gespeichert werden. Der bisherige "
                                   "Arbeitsfarbraum bleibt erhalten.") +
                    (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error));
        return;
    }
    // Reached only after a successful save; the message asks for a restart, and close() deletes
    // the window.
    ColorEngineSetup::SetCalibrationCore();
    showMessage(QStringLiteral("Bitte starten Sie das Programm erneut, damit die RGB-Einstellungen wirksam werden."));
    close();
}

void wndRGBSetup::btnCancel_Action() { close(); }

void wndRGBSetup::btnSimpleSRGB_Action()
{
    if (!btnSimpleSRGB->iEnabled())
        return;
    const QString previous = RGBSpaceConstants::crtProfile();
    // Replaces the current string with the default and reselects the matching row; the window
    // stays open.
    RGBSpaceConstants::BuildDefaultProfile(true);
    PopulateCurrentProfile();
    QString error;
    if (!RGBSpaceConstants::StoreProfile(&error)) {
        RGBSpaceConstants::SetCrtProfile(previous);
        showMessage(QStringLiteral("Die RGB-Einstellungen konnten nicht gespeichert werden. Der bisherige "
                                   "Arbeitsfarbraum bleibt erhalten.") +
                    (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error));
        return;
    }
    ColorEngineSetup::SetCalibrationCore();
}

void wndRGBSetup::btnHelp_Action() { AppRelated::ShowHelp(helpPage()); }

void wndRGBSetup::InitGammaPlot()
{
    std::array<double, 7> p{};
    // Parameter 0 is the gamma and 1..6 come from the a..f fields even while they are hidden;
    // gammaType is passed as the function type.
    p[0] = localeValue(efGamma);
    for (int k = 0; k < 6; ++k)
        p[k + 1] = localeValue(xGammas[k]);
    xPlot->Init(p, gammaType, QColor(90, 90, 106));
}

void wndRGBSetup::InitxyPlot()
{
    if (xyPicture.isNull())
        return;
    QPainter p(&xyPicture);
    // Source mode writes the transparency instead of blending it, so the last points and lines are
    // erased before the chart background is drawn again.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, 173, 173, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, Pictures::Get(QStringLiteral("xyPlot")));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fills[4] = {QColor(255, 255, 255), QColor(216, 0, 0), QColor(20, 206, 13), QColor(43, 66, 254)};
    QPointF corners[3];
    for (int i = 0; i < 4; ++i) {
        // Uses the fields' numeric values: pairs (0,1) white, (2,3) red, (4,5) green and (6,7)
        // blue.
        const double x = efXYZs[2 * i]->doubleValue(), y = efXYZs[2 * i + 1]->doubleValue();
        // Maps xy onto the image at 200 pixels per unit, with y upward from 166; e.g. (0.3127,
        // 0.3290) gives left 71 and top 100 after truncation.
        const int left = static_cast<int>(9 + 200 * x), top = static_cast<int>(166 - 200 * y);
        // Only the three primaries form the triangle; white is a dot only. Corners are the dot
        // centres, because the 7-pixel circle starts at left+0.5 and so centres at left+4.
        if (i > 0)
            corners[i - 1] = QPointF(left + 4, top + 4);
        p.setPen(Qt::black);
        p.setBrush(fills[i]);
        p.drawEllipse(QRectF(left + 0.5, top + 0.5, 7, 7));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(172, 172, 172));
    p.drawLine(corners[0], corners[1]);
    p.drawLine(corners[0], corners[2]);
    p.drawLine(corners[2], corners[1]);
    // The same two-tone frame that gammaPlot paints.
    p.setPen(palette().color(QPalette::Light));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 172, 172);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 172, 173, 172);
    p.drawLine(172, 0, 172, 172);
    p.end();
    // The canvas repaints from xyPicture, which p.end() has finished drawing.
    cvLab->update();
}

void wndRGBSetup::showMessage(const QString& message)
{
    // A sink, once set, receives every message in place of the message box.
    if (messageSink())
        messageSink()(message);
    else
        wndMyMsgBox::Show(message, toolTitle(), Pictures::Get(QStringLiteral("tvr5_logo")));
}
