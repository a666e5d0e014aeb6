#include "core/CountdownReport.h"
#include "core/Profile.h"
#include "core/SettingsStore.h"
#include "core/TimerControl.h"
#include "core/modGlobal.h"
#include "fakes/CoreFakes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kestrova;
using namespace Qt::StringLiterals;
using fakes::FakeClock;
using fakes::MemoryBacking;

// The list of timers that the command-line tool and the control interface give: each timer's
// caption is the one the window shows once that timer is the active one.
class TestProfileList : public QObject
{
    Q_OBJECT

private slots:
    void captionIsTheWindows_data();
    void captionIsTheWindows();
};

void TestProfileList::captionIsTheWindows_data()
{
    QTest::addColumn<QString>("stored"); ///< the stored TitlebarText of Timer_3; null: absent
    QTest::addColumn<QString>("caption"); ///< what the window shows for it
    QTest::newRow("absent: the start-up default") << QString() << u"Default timer!"_s;
    QTest::newRow("stored as typed") << u"  Café Кофе\ttea "_s << u"  Café Кофе\ttea "_s;
    QTest::newRow("stored empty") << u""_s << u""_s;
    QTest::newRow("stored as the export's default") << u"Default Timer!"_s << u"Default Timer!"_s;
}

void TestProfileList::captionIsTheWindows()
{
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    MemoryBacking backing;
    backing.values.insert({u"Timer_3"_s, u"TitleText"_s}, u"Tea"_s);
    if (!stored.isNull())
        backing.values.insert({u"Timer_3"_s, u"TitlebarText"_s}, stored);
    SettingsStore store(backing);

    // What the window shows: the timer made the active one and loaded as at start-up.
    const FakeClock clock(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0), Qt::UTC));
    MemoryBacking selected = backing;
    selected.values.insert({u"Options"_s, u"Timer"_s}, ProfileSection(3));
    LoadActiveSettings(SettingsStore(selected), clock);
    const QString shown
        = MakeCountdownReport(modGlobal::ActiveSettings, CurrentDateTime(clock)).caption;
    QCOMPARE(shown, caption);

    const QJsonArray list
        = QJsonDocument::fromJson(ProfileListJson(store, CurrentDateTime(clock))).array();
    QCOMPARE(list.size(), ProfileCount);
    QCOMPARE(list.at(3).toObject().value(u"caption"_s).toString(), shown);
    // Every timer the store lacks reads as the window would read it, too.
    QCOMPARE(list.at(0).toObject().value(u"caption"_s).toString(), u"Default timer!"_s);

    const QStringList lines = QString::fromUtf8(ProfileListText(store)).split(u'\n');
    QVERIFY(lines.size() > 3);
    QString oneLine = shown;
    oneLine.replace(u'\t', u' ');
    QCOMPARE(lines.at(3).section(u'\t', 3, 3), oneLine);
    QCOMPARE(lines.at(0).section(u'\t', 3, 3), u"Default timer!"_s);
}

QTEST_GUILESS_MAIN(TestProfileList)
#include "test_profile_list.moc"
