#include "preview/PreviewInputs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The digest that tells one chart's inputs from another's: the bytes of the
// files it reads count, and files whose bytes cannot be vouched for give no
// digest at all, promptly, instead of being read without end.
class tst_PreviewInputs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    PreviewInputs inputs(const QString &dataFile) const
    {
        return {m_dir.filePath(QStringLiteral("chart.swf")),
                {dataFile},
                QStringLiteral("datafile=x"),
                QSize(400, 300),
                1.0,
                QByteArray("{}"),
                m_dir.path()};
    }

private slots:
    void initTestCase() { QVERIFY(!write("chart.swf", "FWS\x0a").isEmpty()); }

    void filesCountByTheirBytes()
    {
        const QString data = write("data.txt", "Q1;1200\r\n");
        const QByteArray first = inputs(data).digest();
        QVERIFY(!first.isEmpty());
        QCOMPARE(inputs(data).digest(), first);

        write("data.txt", "Q1;1300\r\n");
        QVERIFY(inputs(data).digest() != first);
        // A missing file differs from an empty one.
        const QByteArray missing = inputs(m_dir.filePath(QStringLiteral("none.txt"))).digest();
        QVERIFY(!missing.isEmpty());
        QVERIFY(missing != inputs(write("empty.txt", QByteArray())).digest());
    }

    void unvouchedBytesGiveNoDigest_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("device without end") << QStringLiteral("/dev/zero");
        QTest::newRow("device of random bytes") << QStringLiteral("/dev/urandom");
        QTest::newRow("pipe without a writer") << QStringLiteral("pipe");
        QTest::newRow("file too large") << QStringLiteral("large.txt");
    }

    void unvouchedBytesGiveNoDigest()
    {
        QFETCH(QString, file);
        if (file == QLatin1String("pipe")) {
            file = m_dir.filePath(file);
            QVERIFY(QFile::exists(file) || ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        } else if (file == QLatin1String("large.txt")) {
            file = write("large.txt", QByteArray());
            QFile large(file);
            QVERIFY(large.resize(PreviewInputs::LargestFile + 1));
        }
        QCOMPARE(inputs(file).digest(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_PreviewInputs)
#include "tst_previewinputs.moc"
