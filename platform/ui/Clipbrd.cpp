// The clipboard over Qt's.
#include "platform/ui/Clipbrd.h"

#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QClipboard* Board()
{
    EnsureQtApplication();
    return QGuiApplication::clipboard();
}

}  // namespace

std::string TClipboard::AsText() const { return FromQString(Board()->text()); }

void TClipboard::SetAsText(const std::string& value) { Board()->setText(ToQString(value)); }

bool TClipboard::HasFormat(unsigned format) const
{
    const QMimeData* data = Board()->mimeData();
    if (!data) return false;
    switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT: return data->hasText();
    case CF_HDROP: return data->hasUrls();
    default: return false;
    }
}

std::string TClipboard::GetFormat(const std::string& mimeType) const
{
    const QMimeData* data = Board()->mimeData();
    if (!data) return "";
    return data->data(ToQString(mimeType)).toStdString();
}

void TClipboard::SetFormat(const std::string& mimeType, const std::string& bytes)
{
    auto* data = new QMimeData;  // the clipboard takes it
    data->setData(ToQString(mimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    Board()->setMimeData(data);
}

void TClipboard::Clear() { Board()->clear(); }

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
