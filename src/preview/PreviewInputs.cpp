#include "preview/PreviewInputs.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A file's bytes, or a mark no file's bytes can be: a missing file differs from an
// empty one. False for bytes that cannot be vouched for: those of a device or a pipe,
// which may never end or may differ at the next read, or of a file too large.
bool addFile(QDataStream &out, const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > PreviewInputs::LargestFile))
        return false;
    QFile file(path);
    if (!info.exists() || !file.open(QIODevice::ReadOnly)) {
        out << false;
        return true;
    }
    const QByteArray bytes = file.read(PreviewInputs::LargestFile + 1);
    out << true << bytes;
    return bytes.size() <= PreviewInputs::LargestFile; // it may have grown since
}

} // namespace

QByteArray PreviewInputs::digest() const
{
    QByteArray all;
    QDataStream out(&all, QIODevice::WriteOnly);
    // Each part goes in with its length, so parts cannot run into one another.
    if (!addFile(out, movie))
        return {};
    out << qint32(sideFiles.size());
    for (const QString &file : sideFiles) {
        out << file;
        if (!addFile(out, file))
            return {};
    }
    out << parameters << size << double(pixelRatio) << playerConfig;
    // The player is megabytes: a new version is told by its files' sizes and times.
    const QFileInfoList player = QDir(playerFolder).entryInfoList(QDir::Files, QDir::Name);
    out << qint32(player.size());
    for (const QFileInfo &file : player)
        out << file.fileName() << file.size() << file.lastModified().toMSecsSinceEpoch();
    return QCryptographicHash::hash(all, QCryptographicHash::Sha256).toHex();
}
