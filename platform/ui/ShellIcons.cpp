/*
 * Turns the desktop's icons into 16- or 32-pixel PNG graphics. One ShellIcon maps the Windows
 * shell's stock icon numbers onto Qt's standard icon types; the other asks for the icon of an
 * existing file or folder, and otherwise for the icon theme's icon for the name's MIME type. Both
 * start the Qt application first and pass the QIcon through ToGraphic, which squares, encodes and
 * reloads it.
 */
#include "platform/ui/ShellIcons.h"

#include "platform/graphics/Graphics_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIODevice>
#include <QIcon>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QMimeType>

namespace {

std::unique_ptr<TGraphic> ToGraphic(const QIcon& icon, bool large)
{
    const int size = large ? LargeShellIconSize : SmallShellIconSize;
    if (icon.isNull()) return nullptr;
    // QIcon may hand back a pixmap smaller than asked for, so it is drawn stretched into a
    // transparent square of the exact size. ARGB32 keeps the alpha through the PNG.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return nullptr;
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    // The temporary painter ends with the statement, so drawing is finished before the image is
    // written.
    QPainter(&square).drawImage(QRect(0, 0, size, size), image);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The square goes out as PNG bytes in memory and comes back in as a TPngImage; a failed encode
    // gives null.
    if (!QImageWriter(&buffer, "png").write(square)) return nullptr;
    auto graphic = std::make_unique<TPngImage>();
    graphic->LoadFromBytes(std::string(data.constData(), static_cast<size_t>(data.size())));
    return graphic;
}

}  // namespace

std::unique_ptr<TGraphic> ShellIcon(int index, bool large)
{
    QFileIconProvider::IconType type;
    switch (index) {
    case 0:
    case 1:
    case 2: type = QFileIconProvider::File; break;
    case 3:
    case 4: type = QFileIconProvider::Folder; break;
    case 8: type = QFileIconProvider::Drive; break;
    case 15: type = QFileIconProvider::Computer; break;
    case 17: type = QFileIconProvider::Network; break;
    case 31: type = QFileIconProvider::Trashcan; break;
    case 34: type = QFileIconProvider::Desktop; break;
    default: return nullptr;
    }
    // Qt's file icon provider needs the application object to exist.
    EnsureQtApplication();
    return ToGraphic(QFileIconProvider().icon(type), large);
}

std::unique_ptr<TGraphic> ShellIcon(const std::string& path, bool large)
{
    if (path.empty()) return nullptr;
    EnsureQtApplication();
    const QFileIconProvider provider;
    const QFileInfo info(ToQString(path));
    if (info.exists()) return ToGraphic(provider.icon(info), large);
    // By the name's kind, as the desktop's icon theme shows it; a plain file's icon without a theme.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (icon.isNull()) icon = provider.icon(QFileIconProvider::File);
    return ToGraphic(icon, large);
}
