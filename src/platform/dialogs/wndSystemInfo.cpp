/*
 * Keeps at most one system info dialog: Get hands out the living instance or makes a new one, and
 * Existing returns it or null. The dialog deletes itself on close, which empties the QPointer, so
 * the next Get builds it afresh. Init fills the title, the text and a 128 x 128 picture that
 * PicArea paints. resizeEvent keeps the text and the OK button in place.
 */
#include "platform/dialogs/wndSystemInfo.h"
#include "platform/dialogs/PictureButton.h"
#include "platform/pictures/Pictures.h"
#include "platform/text/InfoText.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<wndSystemInfo>& instance()
{
    static QPointer<wndSystemInfo> w;
    return w;
}

class PicArea : public QWidget {
public:
    explicit PicArea(wndSystemInfo* owner) : QWidget(owner), m_owner(owner) {}
protected:
    void paintEvent(QPaintEvent*) override
    {
        // Nothing is painted before Init has made the picture.
        if (m_owner->theSysPic.isNull())
            return;
        QPainter p(this);
        p.drawImage(0, 0, m_owner->theSysPic);
    }
private:
    wndSystemInfo* m_owner;
};
}

wndSystemInfo* wndSystemInfo::Get()
{
    if (!instance())
        instance() = new wndSystemInfo();
    return instance();
}

wndSystemInfo* wndSystemInfo::Existing() { return instance(); }

wndSystemInfo::wndSystemInfo() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("wndSystemInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(406, 175);
    setMinimumSize(64, 64);
    setWindowTitle(QStringLiteral("Info"));

    m_pic = new PicArea(this);
    m_pic->setObjectName(QStringLiteral("cvSysPic"));
    m_pic->setGeometry(7, 7, 128, 128);

    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("efInfo"));
    m_info->setReadOnly(true);
    m_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = m_info->font();
    f.setPixelSize(10);
    m_info->setFont(f);
    m_info->setGeometry(142, 0, 264, 175);

    auto* ok = new PictureButton(this);
    ok->setObjectName(QStringLiteral("iOk"));
    ok->setGeometry(6, 144, 130, 24);
    ok->setCaption(QStringLiteral("OK"));
    ok->setTextSize(10);
    ok->setFaces(Pictures::Get(QStringLiteral("emptyfacewide24")));

    auto* btn = new QPushButton(QStringLiteral("..."), this);
    btn->setObjectName(QStringLiteral("btnOKCancel"));
    // Hidden above the top edge; as the default button it takes Return and Enter and forwards them
    // to the OK picture button's Push.
    btn->setGeometry(197, -56, 45, 20);
    btn->setDefault(true);

    connect(ok, &PictureButton::Action, this, &QDialog::close);
    connect(btn, &QPushButton::clicked, ok, &PictureButton::Push);
}

void wndSystemInfo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The text grows with the window; the OK button keeps to the bottom left.
    m_info->setGeometry(142, 0, std::max(0, width() - 142), height());
    if (auto* ok = findChild<PictureButton*>(QStringLiteral("iOk")))
        ok->move(6, height() - 175 + 144);
}

QString wndSystemInfo::GermanSection(const QString& text)
{
    return InfoText::GermanSection(text, InfoText::Rule::Window);
}

void wndSystemInfo::Init(const QString& text, const QImage& picture, const QString& name)
{
    setWindowTitle(name + QStringLiteral(" • ") + QStringLiteral("Info"));
    m_info->setPlainText(GermanSection(text));
    // The canvas is always 128 x 128 and white; a larger picture is cut at the edges, and a
    // smaller one leaves white to the right and below.
    theSysPic = QImage(128, 128, QImage::Format_ARGB32_Premultiplied);
    theSysPic.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter p(&theSysPic);
        p.drawImage(0, 0, picture);
    }
    m_pic->update();
}

