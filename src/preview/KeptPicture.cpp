#include "preview/KeptPicture.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

// The digest goes in the picture file itself, so picture and digest are written in one go.
const QString DigestText = QStringLiteral("Inputs");

bool isOpaque(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return true;
    const QImage alpha = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alpha.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(alpha.constScanLine(y));
        if (std::any_of(line, line + alpha.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return false;
    }
    return true;
}

} // namespace

QString KeptPicture::filePath() const
{
    return QDir(m_folder).filePath(QStringLiteral("preview.png"));
}

bool KeptPicture::open(QImageReader &reader, const QByteArray &digest) const
{
    if (m_folder.isEmpty() || digest.isEmpty())
        return false;
    reader.setFileName(filePath());
    reader.setFormat("png");
    // Reads the file's header only.
    return reader.text(DigestText) == QString::fromLatin1(digest);
}

bool KeptPicture::holds(const QByteArray &digest) const
{
    QImageReader reader;
    return open(reader, digest);
}

QImage KeptPicture::find(const QByteArray &digest) const
{
    QImageReader reader;
    return open(reader, digest) ? reader.read() : QImage();
}

void KeptPicture::keep(const QByteArray &digest, const QImage &picture) const
{
    if (m_folder.isEmpty() || digest.isEmpty() || picture.isNull() || !QDir().mkpath(m_folder))
        return;
    // A picture without alpha reads back in the screen's own format: the next start shows it
    // without converting it first.
    QImage tagged = isOpaque(picture) ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    tagged.setText(DigestText, QString::fromLatin1(digest));
    // Written whole or not at all: the picture kept before stays with its own digest.
    QSaveFile file(filePath());
    if (file.open(QIODevice::WriteOnly) && QImageWriter(&file, "png").write(tagged))
        file.commit();
}
