#include "cannedhttpserver.h"
#include "requests/apicontants.h"
#include "requests/apipath.h"
#include "requests/logredactor.h"
#include "requests/networkreplyhandler.h"
#include "requests/onlinestate.h"
#include "requests/portalexchange.h"
#include "requests/replytimeout.h"
#include "requests/requestinterface.h"
#include "settings/settings.h"
#include "testenvironment.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>
#include <QtTest>

namespace {

using Ending = CannedHttpServer::Ending;

// Returns without any network, to look at the frame alone.
class ImmediateRequest : public RequestInterface
{
protected:
    QVariantMap perform() override { return {{s_successKey, true}}; }
};

// A sink that takes a few bytes and then refuses, like a full disk.
class FullDisk : public QBuffer
{
protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        return size() >= 4 ? -1 : QBuffer::writeData(data, qMin<qint64>(length, 4));
    }
};

struct Outcome
{
    bool isError = false;
    QString message;
    QJsonDocument json;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
};

Outcome fetch(const QString &url)
{
    PortalExchange exchange;
    const NetworkReplyHandler handler(exchange.get(QNetworkRequest(QUrl(url))));
    return {handler.isError(), handler.errorMessage(), handler.replyJSON(), handler.error(), handler.httpStatus()};
}

QString jsonKind(const QJsonDocument &document)
{
    return document.isObject() ? QStringLiteral("object") : document.isArray() ? QStringLiteral("array") : QStringLiteral("none");
}

// Runs onlinestateprobe (see there) and returns its report; empty when it failed.
QJsonObject probe(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << "probe failed:" << process.readAllStandardError();
        return QJsonObject();
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
}

const QString s_failed = QStringLiteral("Failed to send the request to portal.");

} // namespace

// What every request shares: the redacted log, the reading of replies, the
// request's frame and streaming, and the online state.
class TestRequestFrame : public QObject
{
    Q_OBJECT

private:
    CannedHttpServer m_server;
    Settings m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        ReplyTimeout::setInactivityTimeout(400);
    }

    void init()
    {
        m_server.setTrickle(0, 0);
    }

    void masksStructuredValues()
    {
        const QJsonObject user{{QStringLiteral("Password"), QStringLiteral("p-1")}, {QStringLiteral("Id"), 3}};
        const QVariantMap map{
            {QStringLiteral("success"), true},
            {QStringLiteral("nested"),
             QVariantMap{{QStringLiteral("list"), QVariantList{QVariantMap{{QStringLiteral("Token"), QStringLiteral("deep-1")},
                                                                           {QStringLiteral("Name"), QStringLiteral("kept")}},
                                                               QStringLiteral("plain")}}}},
            {QStringLiteral("hash"), QVariantHash{{QStringLiteral("RefreshToken"), QStringLiteral("deep-2")}}},
        };
        QCOMPARE(LogRedactor::mapText(map),
                 QStringLiteral(R"({"hash":{"RefreshToken":"***"},"nested":{"list":[{"Name":"kept","Token":"***"},"plain"]},"success":true})"));
        // JSON values inside a map.
        const QString text = LogRedactor::mapText({{QStringLiteral("object"), QVariant::fromValue(user)},
                                                    {QStringLiteral("array"), QVariant::fromValue(QJsonArray{user})},
                                                    {QStringLiteral("value"), QVariant::fromValue(QJsonValue(user))}});
        QVERIFY(!text.contains(QLatin1String("p-1")));
        QCOMPARE(text.count(QLatin1String(R"("Id":3)")), 3);
        const QJsonArray array{QJsonObject{{QStringLiteral("AuthToken"), QStringLiteral("t")}}, 5};
        QCOMPARE(LogRedactor::documentText(QJsonDocument(array)), QStringLiteral(R"([{"AuthToken":"***"},5])"));
        QCOMPARE(LogRedactor::documentText(QJsonDocument()), QString());
    }

    void masksRawText_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spacing kept") << QByteArray(R"({ "AuthToken" : "abc", "Login": "me" })")
                                      << R"({ "AuthToken" : "***", "Login": "me" })";
        QTest::newRow("escaped quote inside") << QByteArray("{\"Password\":\"a\\\"b\",\"x\":1}") << R"({"Password":"***","x":1})";
        QTest::newRow("cut off reply") << QByteArray("{\"Tokens\":{\"RefreshToken\":\"abcdef")
                                       << "{\"Tokens\":{\"RefreshToken\":\"***\"";
        QTest::newRow("number value") << QByteArray(R"({"Token":12345})") << R"({"Token":"***"})";
        QTest::newRow("null value") << QByteArray(R"({"Token":null,"a":2})") << R"({"Token":"***","a":2})";
        QTest::newRow("other case") << QByteArray(R"({"access_TOKEN":"zz"})") << R"({"access_TOKEN":"***"})";
        QTest::newRow("key as value only") << QByteArray(R"({"Name":"Token"})") << R"({"Name":"Token"})";
        QTest::newRow("plain text") << QByteArray("true") << "true";
    }

    void masksRawText()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, expected);
        QCOMPARE(LogRedactor::rawText(raw), expected);
    }

    void masksUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "http://127.0.0.1:5/api/v1/Documents?Id=3" << "http://127.0.0.1:5/api/v1/Documents?Id=3";
        QTest::newRow("user info password") << "https://me:secret@portal/api" << "https://me@portal/api";
        QTest::newRow("token in query") << "http://portal/x?id=1&access_token=abc&b=2" << "http://portal/x?id=1&access_token=***&b=2";
        QTest::newRow("first query item") << "http://portal/x?Token=abc" << "http://portal/x?Token=***";
    }

    void masksUrls()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(LogRedactor::urlText(QUrl(url)), expected);
    }

    void classifiesHttpReplies_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("json");
        const auto reply = [](int status, const QByteArray &body) { return CannedHttpServer::httpResponse(status, body); };

        QTest::newRow("200 true") << reply(200, "true") << false << QString() << "none";
        QTest::newRow("200 empty") << reply(200, "") << false << QString() << "none";
        QTest::newRow("204 no content") << QByteArray("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n") << false << QString()
                                        << "none";
        QTest::newRow("200 object") << reply(200, R"({"Id":5})") << false << QString() << "object";
        QTest::newRow("200 array") << reply(200, "[1,2]") << false << QString() << "array";
        QTest::newRow("200 object then NUL and garbage") << reply(200, QByteArray(R"({"Id":5})") + '\0' + "garbage") << false
                                                         << QString() << "object";
        QTest::newRow("201 object") << reply(201, R"({"Id":5})") << false << QString() << "object";
        // Unreadable answers are failures without a text of their own.
        const QString unreadable = RequestInterface::unreadableAnswerText();
        QTest::newRow("200 two letters") << reply(200, "ok") << true << unreadable << "none";
        QTest::newRow("200 True is not true") << reply(200, "True") << true << unreadable << "none";
        QTest::newRow("200 malformed JSON") << reply(200, "{\"Id\":") << true << unreadable << "none";
        QTest::newRow("200 JSON scalar, not an object") << reply(200, "42") << true << unreadable << "none";

        QTest::newRow("404 message without full stop") << reply(404, R"({"ErrorMessage":"Folder not found"})") << true
                                                       << "Folder not found. Error 404." << "none";
        QTest::newRow("404 message with full stop") << reply(404, R"({"ErrorMessage":"Folder not found."})") << true
                                                    << "Folder not found. Error 404." << "none";
        QTest::newRow("403 empty") << reply(403, "") << true << s_failed + " Error 403." << "none";
        QTest::newRow("403 white space only") << reply(403, " \r\n\t") << true << s_failed + " Error 403." << "none";
        QTest::newRow("401 whatever the body") << reply(401, R"({"ErrorMessage":"ignored"})") << true
                                               << "Authorization error:\nIncorrect login and/or password. Error 401." << "none";
        QTest::newRow("400 object without ErrorMessage") << reply(400, R"({"Other":1})") << true << s_failed + " Error 400." << "none";
        QTest::newRow("400 ErrorMessage null") << reply(400, R"({"ErrorMessage":null})") << true << s_failed + " Error 400." << "none";
        QTest::newRow("400 JSON array, not an object") << reply(400, "[1]") << true << s_failed + " Error 400." << "none";
        QTest::newRow("500 plain text") << reply(500, "Boom") << true << "Boom. Error 500." << "none";
        QTest::newRow("409 malformed JSON is shown raw") << reply(409, "{oops") << true << "{oops. Error 409." << "none";
        QTest::newRow("503 UTF-8 text") << reply(503, "Портал занят.") << true << QString::fromUtf8("Портал занят. Error 503.") << "none";
        // No network error, but no answer to the call either.
        QTest::newRow("302 redirect without network error")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n") << true
            << s_failed + " Error 302." << "none";
    }

    void classifiesHttpReplies()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, isError);
        QFETCH(QString, message);
        QFETCH(QString, json);
        m_server.respond(raw);
        const Outcome outcome = fetch(m_server.baseUrl() + QStringLiteral("/api/v1/Anything"));
        QCOMPARE(outcome.isError, isError);
        QCOMPARE(outcome.message, message);
        QCOMPARE(jsonKind(outcome.json), json);
    }

    void brokenExchanges_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("keepOpen");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QByteArray started = CannedHttpServer::httpResponse(200, QByteArray(100, 'x'));
        started.chop(90);
        const QString closed = QStringLiteral("The portal closed the connection.");
        const QString timedOut = QStringLiteral("The connection to the portal timed out.");
        QTest::newRow("refused") << QByteArray() << false << int(QNetworkReply::ConnectionRefusedError) << 0
                                 << "The portal refused the connection.";
        QTest::newRow("dropped before the reply") << QByteArray() << false << int(QNetworkReply::RemoteHostClosedError) << 0 << closed;
        QTest::newRow("dropped in the body") << started << false << -1 << 200 << closed;
        QTest::newRow("hung") << QByteArray() << true << int(QNetworkReply::TimeoutError) << 0 << timedOut;
        QTest::newRow("stalled in the body") << started << true << -1 << 200 << timedOut;
    }

    void brokenExchanges()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, keepOpen);
        QFETCH(int, error);
        QFETCH(int, status);
        QFETCH(QString, message);
        QString url = m_server.baseUrl() + QStringLiteral("/api/v1/Settings");
        if (error == QNetworkReply::ConnectionRefusedError) {
            QTcpServer closedPort;
            QVERIFY(closedPort.listen(QHostAddress::LocalHost));
            url = QStringLiteral("http://127.0.0.1:%1/api/v1/Settings").arg(closedPort.serverPort());
            closedPort.close();
        } else {
            m_server.respond(raw, keepOpen ? Ending::KeepOpen : Ending::Close);
        }
        const Outcome outcome = fetch(url);
        QVERIFY(outcome.isError);
        if (error >= 0)
            QCOMPARE(int(outcome.error), error);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.message, message);
    }

    void slowPortalThatProgressesIsNotCutOff()
    {
        // Ten chunks, each well inside the time-out, the whole well beyond it.
        const QByteArray body = R"({"DocumentServer":{"Url":"http://docs"}})";
        m_server.setTrickle(body.size() / 10 + 1, ReplyTimeout::inactivityTimeout() / 4);
        m_server.respond(CannedHttpServer::httpResponse(200, body));
        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = fetch(m_server.baseUrl() + QStringLiteral("/api/v1/Settings"));
        QVERIFY2(!outcome.isError, qPrintable(outcome.message));
        QVERIFY(outcome.json.isObject());
        QVERIFY(timer.elapsed() > ReplyTimeout::inactivityTimeout());
    }

    // No reply at all, and a copy that outlives its reply: errors without text, no crash.
    void handlerWithoutAReply()
    {
        const NetworkReplyHandler none;
        QVERIFY(none.isError());
        QVERIFY(none.errorMessage().isEmpty());
        QVERIFY(none.replyJSON().isNull());
        QVERIFY(!none.reply());
        QCOMPARE(none.defineErrorMessage(nullptr, QByteArrayLiteral("body")), QString());

        m_server.respond(CannedHttpServer::httpResponse(200, "true"));
        std::unique_ptr<NetworkReplyHandler> copy;
        {
            PortalExchange exchange;
            const NetworkReplyHandler handler(exchange.get(QNetworkRequest(QUrl(m_server.baseUrl()))));
            copy = std::make_unique<NetworkReplyHandler>(handler);
            QVERIFY(copy->reply());
        } // the exchange takes its replies with it
        QVERIFY(!copy->reply());
        QVERIFY(!copy->isError());
    }

    void composesUrlAndHeaders_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("url");
        QTest::newRow("address with port and trailing slash") << "http://127.0.0.1:8080/" << ApiPath::v1(ApiContants::s_getSettings).toString()
                                                              << "tok" << "http://127.0.0.1:8080/api/v1/Settings";
        QTest::newRow("address below a path") << "https://example.com/portal"
                                              << ApiPath::v1(ApiContants::s_userTask).query(QStringLiteral("Id"), 3).toString() << QString()
                                              << "https://example.com/portal/api/v1/UserTask?Id=3";
    }

    void composesUrlAndHeaders()
    {
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(QString, url);
        m_settings.savePortalAddress(address);
        m_settings.saveAccessToken(token);
        const QNetworkRequest request = ImmediateRequest().createRequest(path);
        QCOMPARE(request.url().toString(), url);
        QCOMPARE(request.rawHeader("Content-Type"), QByteArrayLiteral("application/json"));
        QCOMPARE(request.hasRawHeader("Authorization"), !token.isEmpty());
        QCOMPARE(request.rawHeader("Authorization"), token.toUtf8());
    }

    void runCalledDirectlyEmitsOnTheCallingThread()
    {
        ImmediateRequest request;
        QSignalSpy finished(&request, &RequestInterface::requestFinished);
        QThread *emittedOn = nullptr;
        connect(&request, &RequestInterface::requestFinished, this, [&] { emittedOn = QThread::currentThread(); });
        request.run();
        QCOMPARE(emittedOn, thread());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toMap(), (QVariantMap{{QStringLiteral("success"), true}}));
    }

    void streamsIntoTheSink_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("finished");
        QTest::newRow("success streams the body") << 200 << false << true;
        // The handler still gets the portal's explanation.
        QTest::newRow("error body stays out") << 404 << false << true;
        QTest::newRow("refusing sink aborts") << 200 << true << false;
    }

    void streamsIntoTheSink()
    {
        QFETCH(int, status);
        QFETCH(bool, fullDisk);
        QFETCH(bool, finished);
        const QByteArray body = status == 200 ? QByteArray(300000, 'd') : QByteArray(R"({"ErrorMessage":"No such document"})");
        m_server.respond(CannedHttpServer::httpResponse(status, body, "application/octet-stream"));
        std::unique_ptr<QBuffer> sink(fullDisk ? new FullDisk : new QBuffer);
        sink->open(QIODevice::WriteOnly);
        PortalExchange exchange;
        QNetworkReply *reply = exchange.start(PortalExchange::Method::Get, QNetworkRequest(QUrl(m_server.baseUrl())));
        QCOMPARE(PortalExchange::waitForFinished(reply, sink.get()), finished);
        QVERIFY(reply->isFinished());
        if (fullDisk) {
            QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        } else if (status == 200) {
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(sink->data(), body);
            QCOMPARE(reply->bytesAvailable(), 0);
        } else {
            QVERIFY(sink->data().isEmpty());
            QCOMPARE(NetworkReplyHandler(reply).errorMessage(), QStringLiteral("No such document. Error 404."));
        }
    }

    void recognisesLoopbackPortals_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:8080" << true;
        QTest::newRow("other 127 address") << "http://127.3.4.5" << true;
        QTest::newRow("localhost") << "https://LocalHost/portal" << true;
        QTest::newRow("IPv6 loopback") << "http://[::1]:9000" << true;
        QTest::newRow("name") << "https://portal.example.com" << false;
        QTest::newRow("private address") << "http://192.168.1.10" << false;
        QTest::newRow("name starting like loopback") << "http://127.0.0.1.example.com" << false;
        QTest::newRow("empty") << "" << false;
    }

    void recognisesLoopbackPortals()
    {
        QFETCH(QString, address);
        QFETCH(bool, loopback);
        QCOMPARE(OnlineState::isLoopbackAddress(address), loopback);
        // A portal on loopback is always reachable.
        if (loopback)
            QVERIFY(OnlineState::isOnline(address));
    }

    void onlineOnThisMachine()
    {
        const QJsonObject report = probe(TestEnvironment::binDirectory() + QStringLiteral("/onlinestateprobe"), {});
        QVERIFY(!report.isEmpty());
        QVERIFY(report.value(QStringLiteral("loopbackPortalOnline")).toBool());
        QVERIFY2(report.value(QStringLiteral("signInSuccess")).toBool(), qPrintable(report.value(QStringLiteral("signInError")).toString()));
        // Where the platform knows networks, its word counts for a remote portal.
        if (report.value(QStringLiteral("configurations")).toInt() > 0)
            QCOMPARE(report.value(QStringLiteral("remotePortalOnline")), report.value(QStringLiteral("platformOnline")));
    }

    void onlineInANamespaceWithOnlyLoopback()
    {
        // A fresh network namespace has its loopback interface down.
        const QStringList inNamespace{QStringLiteral("-n"), QStringLiteral("sh"), QStringLiteral("-c")};
        const QString bringUpLoopback = QStringLiteral("ip link set lo up");
        QProcess check;
        check.start(QStringLiteral("unshare"), inNamespace + QStringList{bringUpLoopback});
        if (!check.waitForFinished(10000) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
            QSKIP("unshare -n with ip is not available here");

        const QJsonObject report = probe(QStringLiteral("unshare"), inNamespace + QStringList{bringUpLoopback + QStringLiteral(" && exec \"$0\""),
                                                                                              TestEnvironment::binDirectory() + QStringLiteral("/onlinestateprobe")});
        QVERIFY(!report.isEmpty());
        // The platform sees no network at all and calls itself offline...
        QCOMPARE(report.value(QStringLiteral("configurations")).toInt(), 0);
        QCOMPARE(report.value(QStringLiteral("platformOnline")).toBool(), false);
        // ...yet the portal on loopback is reachable, and requests are let through.
        QVERIFY(report.value(QStringLiteral("loopbackPortalOnline")).toBool());
        QVERIFY(report.value(QStringLiteral("remotePortalOnline")).toBool());
        QVERIFY2(report.value(QStringLiteral("signInSuccess")).toBool(), qPrintable(report.value(QStringLiteral("signInError")).toString()));
    }
};

VELLIX_TEST_MAIN(TestRequestFrame, QCoreApplication)
#include "tst_requestframe.moc"
