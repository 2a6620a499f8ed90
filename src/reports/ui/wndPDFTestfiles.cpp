#include "reports/ui/wndPDFTestfiles.h"

wndPDFTestfiles* wndPDFTestfiles::instance = nullptr;

wndPDFTestfiles* wndPDFTestfiles::Get()
{
    if (!instance)
        instance = new wndPDFTestfiles();
    return instance;
}

wndPDFTestfiles* wndPDFTestfiles::Existing() { return instance; }

wndPDFTestfiles::wndPDFTestfiles()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TAVORIN • PDF Testdateien"));
    setFixedWidth(520);
    setMinimumHeight(320);
    resize(520, 480);
}

wndPDFTestfiles::~wndPDFTestfiles()
{
    if (instance == this)
        instance = nullptr;
}
