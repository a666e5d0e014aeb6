// The pieces the three windows share, on their own: the label factory, the main window's
// disabling around a dialog, the settings file built from the services, and the registration of
// the windows' icons and pictures.

#include "fakes/PlatformFakes.h"
#include "ui/common/Labels.h"
#include "ui/common/Resources.h"
#include "ui/common/SettingsFileFor.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

/// What a settings-file row does with the object built from the services.
enum class FileAction { Export, Edit, OfferStartupImport };

} // namespace

Q_DECLARE_METATYPE(FileAction)
Q_DECLARE_METATYPE(LabelWrap)

class TestUiCommon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void labelFactory_data();
    void labelFactory();
    void resources_data();
    void resources();
    void settingsFileUsesTheServices_data();
    void settingsFileUsesTheServices();

private:
    QTemporaryDir m_work;
    QString m_startFolder;
};

void TestUiCommon::initTestCase()
{
    QVERIFY(m_work.isValid());
    m_startFolder = QDir::currentPath();
}

void TestUiCommon::init()
{
    // The settings file lives in the working folder: each case starts without one.
    QDir(m_work.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_work.path()));
    QVERIFY(QDir::setCurrent(m_work.path()));
}

void TestUiCommon::cleanupTestCase()
{
    QDir::setCurrent(m_startFolder);
}

void TestUiCommon::labelFactory_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<LabelWrap>("wrap");
    QTest::addColumn<QRect>("place");

    QTest::newRow("centred countdown line")
        << u"1,234 days, 5 hours, 6 minutes, 7 seconds"_s << int(Qt::AlignHCenter | Qt::AlignTop)
        << LabelWrap::Words << QRect(8, 40, 337, 25);
    QTest::newRow("right-aligned caption on one line")
        << u"Update Interval (s):"_s << int(Qt::AlignRight | Qt::AlignVCenter) << LabelWrap::OneLine
        << QRect(16, 168, 97, 17);
    QTest::newRow("text that looks like markup is shown as typed")
        << u"<b>Tick</b> & <i>Tock</i> <br> &amp;"_s << int(Qt::AlignLeft | Qt::AlignTop)
        << LabelWrap::Words << QRect(22, 8, 259, 24);
    QTest::newRow("accented and wide characters")
        << u"Noël \u00e0 Z\u00fcrich \u65e5\u672c \U0001F389"_s << int(Qt::AlignLeft | Qt::AlignTop)
        << LabelWrap::Words << QRect(96, 128, 193, 39);
    QTest::newRow("empty text, filled later")
        << QString() << int(Qt::AlignCenter) << LabelWrap::OneLine << QRect(124, 8, 81, 25);
}

void TestUiCommon::labelFactory()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(LabelWrap, wrap);
    QFETCH(QRect, place);

    QWidget window;
    QLabel *made = MakeLabel(&window, u"lblSample"_s, place, text, Qt::Alignment(alignment), wrap);

    // Tests and accessibility tools find it by its name, among the window's children.
    QCOMPARE(window.findChild<QLabel *>(u"lblSample"_s), made);
    QCOMPARE(made->parentWidget(), &window);
    QCOMPARE(made->geometry(), place);
    QCOMPARE(made->text(), text);
    QCOMPARE(made->textFormat(), Qt::PlainText);
    QCOMPARE(int(made->alignment()), alignment);
    QCOMPARE(made->wordWrap(), wrap == LabelWrap::Words);
    QVERIFY(!made->autoFillBackground());
}

void TestUiCommon::resources_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("program icon, small") << u":/icons/kestrova-16.png"_s << QSize(16, 16);
    QTest::newRow("program icon, large") << u":/icons/kestrova-32.png"_s << QSize(32, 32);
    QTest::newRow("alarm flash, small") << u":/icons/flash-16.png"_s << QSize(16, 16);
    QTest::newRow("alarm flash, large") << u":/icons/flash-32.png"_s << QSize(32, 32);
    QTest::newRow("About emblem") << u":/about/emblem.jpg"_s << QSize();
    QTest::newRow("About portrait") << u":/about/portrait.jpg"_s << QSize();
}

void TestUiCommon::resources()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // Registering twice, as two windows each do, must leave everything readable.
    RegisterUiResources();
    RegisterUiResources();

    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    if (size.isValid())
        QCOMPARE(image.size(), size);
}

void TestUiCommon::settingsFileUsesTheServices_data()
{
    QTest::addColumn<FileAction>("action");
    QTest::addColumn<bool>("fileOnDisk");
    QTest::addColumn<int>("probeSays"); // -1: the real file system answers
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("launches");
    QTest::addColumn<QByteArray>("written");

    // The store's title lands in the file, and the report goes to the services' message boxes.
    QTest::newRow("export writes the store and reports")
        << FileAction::Export << false << -1 << 1 << 0 << QByteArray("Exam in Zürich");
    // With a file there, the question comes first.
    QTest::newRow("export over a file asks, then reports")
        << FileAction::Export << true << -1 << 2 << 0 << QByteArray("Exam in Zürich");
    QTest::newRow("edit opens the file through the launcher")
        << FileAction::Edit << true << -1 << 0 << 1 << QByteArray();
    QTest::newRow("edit without a file says so")
        << FileAction::Edit << false << -1 << 1 << 0 << QByteArray();
    // Only the probe says the file is there: the offer is made all the same.
    QTest::newRow("start-up offer asks the services' file probe")
        << FileAction::OfferStartupImport << false << 1 << 1 << 0 << QByteArray();
    QTest::newRow("start-up offer stays quiet when the probe finds nothing")
        << FileAction::OfferStartupImport << true << 0 << 0 << 0 << QByteArray();
}

void TestUiCommon::settingsFileUsesTheServices()
{
    QFETCH(FileAction, action);
    QFETCH(bool, fileOnDisk);
    QFETCH(int, probeSays);
    QFETCH(int, messages);
    QFETCH(int, launches);
    QFETCH(QByteArray, written);

    fakes::FakePlatform platform;
    QVERIFY(platform.store.save(u"Timer_3"_s, u"TitleText"_s, u"Exam in Zürich"_s));
    if (fileOnDisk) {
        QFile onDisk(SettingsFileName);
        QVERIFY(onDisk.open(QIODevice::WriteOnly));
        QVERIFY(onDisk.write("[Options]\r\n") > 0);
    }
    if (probeSays >= 0)
        platform.files.overrides.insert(SettingsFileName, probeSays == 1);
    // The start-up offer is declined: only whether it was made matters here.
    platform.messages.answers.enqueue(
        action == FileAction::OfferStartupImport ? MessageAnswer::No : MessageAnswer::Yes);

    SettingsFile file = SettingsFileFor(platform.services);
    switch (action) {
    case FileAction::Export:
        QVERIFY(file.ExportSettingsFile());
        break;
    case FileAction::Edit:
        file.EditSettingsFile();
        break;
    case FileAction::OfferStartupImport:
        file.OfferStartupImport();
        break;
    }

    QCOMPARE(platform.messages.shown.size(), messages);
    QCOMPARE(platform.launcher.edited.size(), launches);
    QVERIFY(platform.launcher.opened.isEmpty() && platform.launcher.started.isEmpty());
    QVERIFY(platform.files.calls > 0);
    if (!written.isEmpty()) {
        QFile onDisk(SettingsFileName);
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        QVERIFY(onDisk.readAll().contains(written));
    }
}

QTEST_MAIN(TestUiCommon)
#include "test_ui_common.moc"
