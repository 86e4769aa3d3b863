#include "requests/logredactor.h"
#include "testenvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

class TestLogRedactor : public QObject
{
    Q_OBJECT

private slots:
    void masksAtAnyDepth();
    void masksJsonValuesInsideMaps();
    void masksArrayDocuments();
    void masksRawText_data();
    void masksRawText();
    void masksUrls_data();
    void masksUrls();
};

void TestLogRedactor::masksAtAnyDepth()
{
    const QVariantMap map{
        {QStringLiteral("success"), true},
        {QStringLiteral("nested"),
         QVariantMap{{QStringLiteral("list"),
                      QVariantList{QVariantMap{{QStringLiteral("Token"), QStringLiteral("deep-1")},
                                               {QStringLiteral("Name"), QStringLiteral("kept")}},
                                   QStringLiteral("plain")}}}},
        {QStringLiteral("hash"), QVariantHash{{QStringLiteral("RefreshToken"), QStringLiteral("deep-2")}}},
    };
    const QString text = LogRedactor::mapText(map);
    QCOMPARE(text, QStringLiteral(R"({"hash":{"RefreshToken":"***"},"nested":{"list":[{"Name":"kept","Token":"***"},"plain"]},"success":true})"));
}

void TestLogRedactor::masksJsonValuesInsideMaps()
{
    const QJsonObject user{{QStringLiteral("Password"), QStringLiteral("p-1")}, {QStringLiteral("Id"), 3}};
    const QVariantMap map{{QStringLiteral("object"), QVariant::fromValue(user)},
                          {QStringLiteral("array"), QVariant::fromValue(QJsonArray{user})},
                          {QStringLiteral("value"), QVariant::fromValue(QJsonValue(user))}};
    const QString text = LogRedactor::mapText(map);
    QVERIFY(!text.contains(QLatin1String("p-1")));
    QCOMPARE(text.count(QLatin1String(R"("Id":3)")), 3);
}

void TestLogRedactor::masksArrayDocuments()
{
    const QJsonArray array{QJsonObject{{QStringLiteral("AuthToken"), QStringLiteral("t")}}, 5};
    QCOMPARE(LogRedactor::documentText(QJsonDocument(array)), QStringLiteral(R"([{"AuthToken":"***"},5])"));
    QCOMPARE(LogRedactor::documentText(QJsonDocument()), QString());
}

void TestLogRedactor::masksRawText_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("spacing kept") << QByteArray(R"({ "AuthToken" : "abc", "Login": "me" })")
                                  << R"({ "AuthToken" : "***", "Login": "me" })";
    QTest::newRow("escaped quote inside") << QByteArray(R"({"Password":"a\"b","x":1})")
                                          << R"({"Password":"***","x":1})";
    QTest::newRow("cut off reply") << QByteArray(R"({"Tokens":{"RefreshToken":"abcdef)")
                                   << R"({"Tokens":{"RefreshToken":"***")";
    QTest::newRow("number value") << QByteArray(R"({"Token":12345})") << R"({"Token":"***"})";
    QTest::newRow("null value") << QByteArray(R"({"Token":null,"a":2})") << R"({"Token":"***","a":2})";
    QTest::newRow("other case") << QByteArray(R"({"access_TOKEN":"zz"})") << R"({"access_TOKEN":"***"})";
    QTest::newRow("key as value only") << QByteArray(R"({"Name":"Token"})") << R"({"Name":"Token"})";
    QTest::newRow("plain text") << QByteArray("true") << "true";
}

void TestLogRedactor::masksRawText()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    QCOMPARE(LogRedactor::rawText(raw), expected);
}

void TestLogRedactor::masksUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "http://127.0.0.1:5/api/v1/Documents?Id=3" << "http://127.0.0.1:5/api/v1/Documents?Id=3";
    QTest::newRow("user info password") << "https://me:secret@portal/api" << "https://me@portal/api";
    QTest::newRow("token in query") << "http://portal/x?id=1&access_token=abc&b=2"
                                    << "http://portal/x?id=1&access_token=***&b=2";
    QTest::newRow("first query item") << "http://portal/x?Token=abc" << "http://portal/x?Token=***";
}

void TestLogRedactor::masksUrls()
{
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(LogRedactor::urlText(QUrl(url)), expected);
}

VELLIX_TEST_MAIN(TestLogRedactor, QCoreApplication)
#include "tst_logredactor.moc"
