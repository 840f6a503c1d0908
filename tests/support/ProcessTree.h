#pragma once

#include <QDir>
#include <QFile>
#include <QList>

// A process and every process it started, the web engine's among them. A
// child is listed under the thread that started it, and the engine starts
// its page's process from a thread of its own when it runs without zygotes.
inline QList<qint64> processTree(qint64 pid)
{
    QList<qint64> tree{pid};
    for (qsizetype i = 0; i < tree.size(); ++i) {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(tree[i]);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks + QLatin1Char('/') + task + QStringLiteral("/children"));
            if (!children.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &child : children.readAll().split(' ')) {
                if (!child.trimmed().isEmpty())
                    tree.append(child.trimmed().toLongLong());
            }
        }
    }
    return tree;
}
