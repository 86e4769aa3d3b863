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

    void masksStructuredValues()
    {
        const QJsonObject user{{"Password", "p-1"}, {"Id", 3}};
        const QVariantMap map{{"success", true},
                              {"nested", QVariantMap{{"list", QVariantList{QVariantMap{{"Token", "deep-1"}, {"Name", "kept"}}, "plain"}}}},
                              {"hash", QVariantHash{{"RefreshToken", "deep-2"}}}};
        QCOMPARE(LogRedactor::mapText(map),
                 QStringLiteral(R"({"hash":{"RefreshToken":"***"},"nested":{"list":[{"Name":"kept","Token":"***"},"plain"]},"success":true})"));
        // JSON values inside a map.
        const QString text = LogRedactor::mapText({{"object", QVariant::fromValue(user)},
                                                    {"array", QVariant::fromValue(QJsonArray{user})},
                                                    {"value", QVariant::fromValue(QJsonValue(user))}});
        QVERIFY(!text.contains(QLatin1String("p-1")));
        QCOMPARE(text.count(QLatin1String(R"("Id":3)")), 3);
        const QJsonArray array{QJsonObject{{"AuthToken", "t"}}, 5};
        QCOMPARE(LogRedactor::documentText(QJsonDocument(array)), QStringLiteral(R"([{"AuthToken":"***"},5])"));
        QCOMPARE(LogRedactor::documentText(QJsonDocument()), QString());
    }

    void masksRawTextAndUrls_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("isUrl");
        QTest::newRow("spacing kept") << QByteArray(R"({ "AuthToken" : "abc", "Login": "me" })")
                                      << R"({ "AuthToken" : "***", "Login": "me" })" << false;
        QTest::newRow("escaped quote inside") << QByteArray("{\"Password\":\"a\\\"b\",\"x\":1}") << R"({"Password":"***","x":1})" << false;
        QTest::newRow("cut off reply") << QByteArray("{\"Tokens\":{\"RefreshToken\":\"abcdef")
                                       << "{\"Tokens\":{\"RefreshToken\":\"***\"" << false;
        QTest::newRow("number value") << QByteArray(R"({"Token":12345})") << R"({"Token":"***"})" << false;
        QTest::newRow("null value") << QByteArray(R"({"Token":null,"a":2})") << R"({"Token":"***","a":2})" << false;
        QTest::newRow("other case") << QByteArray(R"({"access_TOKEN":"zz"})") << R"({"access_TOKEN":"***"})" << false;
        QTest::newRow("key as value only") << QByteArray(R"({"Name":"Token"})") << R"({"Name":"Token"})" << false;
        QTest::newRow("plain text") << QByteArray("true") << "true" << false;
        QTest::newRow("plain URL") << QByteArray("http://127.0.0.1:5/api/v1/Documents?Id=3") << "http://127.0.0.1:5/api/v1/Documents?Id=3"
                                   << true;
        QTest::newRow("URL user info password") << QByteArray("https://me:secret@portal/api") << "https://me@portal/api" << true;
        QTest::newRow("URL token in query") << QByteArray("http://portal/x?id=1&access_token=abc&b=2")
                                            << "http://portal/x?id=1&access_token=***&b=2" << true;
        QTest::newRow("URL first query item") << QByteArray("http://portal/x?Token=abc") << "http://portal/x?Token=***" << true;
    }

    void masksRawTextAndUrls()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, expected);
        QFETCH(bool, isUrl);
        QCOMPARE(isUrl ? LogRedactor::urlText(QUrl(QString::fromUtf8(raw))) : LogRedactor::rawText(raw), expected);
    }

    void classifiesHttpReplies_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("message"); // empty: no error
        QTest::addColumn<QString>("json");
        const auto row = [](const char *name, int status, const QByteArray &body, const QString &message, const char *json = "none") {
            QTest::newRow(name) << CannedHttpServer::httpResponse(status, body) << message << QString(json);
        };
        row("200 true", 200, "true", QString());
        row("200 empty", 200, "", QString());
        QTest::newRow("204 no content") << QByteArray("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n") << QString() << "none";
        row("200 object", 200, R"({"Id":5})", QString(), "object");
        row("200 array", 200, "[1,2]", QString(), "array");
        row("200 object then NUL and garbage", 200, QByteArray(R"({"Id":5})") + '\0' + "garbage", QString(), "object");
        row("201 object", 201, R"({"Id":5})", QString(), "object");
        // Unreadable answers are failures without a text of their own.
        const QString unreadable = RequestInterface::unreadableAnswerText();
        row("200 two letters", 200, "ok", unreadable);
        row("200 True is not true", 200, "True", unreadable);
        row("200 malformed JSON", 200, "{\"Id\":", unreadable);
        row("200 JSON scalar, not an object", 200, "42", unreadable);

        row("404 message without full stop", 404, R"({"ErrorMessage":"Folder not found"})", "Folder not found. Error 404.");
        row("404 message with full stop", 404, R"({"ErrorMessage":"Folder not found."})", "Folder not found. Error 404.");
        row("403 empty", 403, "", s_failed + " Error 403.");
        row("403 white space only", 403, " \r\n\t", s_failed + " Error 403.");
        row("401 whatever the body", 401, R"({"ErrorMessage":"ignored"})", "Authorization error:\nIncorrect login and/or password. Error 401.");
        row("400 object without ErrorMessage", 400, R"({"Other":1})", s_failed + " Error 400.");
        row("400 ErrorMessage null", 400, R"({"ErrorMessage":null})", s_failed + " Error 400.");
        row("400 JSON array, not an object", 400, "[1]", s_failed + " Error 400.");
        row("500 plain text", 500, "Boom", "Boom. Error 500.");
        row("409 malformed JSON is shown raw", 409, "{oops", "{oops. Error 409.");
        row("503 UTF-8 text", 503, "Портал занят.", QString::fromUtf8("Портал занят. Error 503."));
        // No network error, but no answer to the call either.
        QTest::newRow("302 redirect without network error")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            << s_failed + " Error 302." << "none";
    }

    void classifiesHttpReplies()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, message);
        QFETCH(QString, json);
        m_server.respond(raw);
        const Outcome outcome = fetch(m_server.baseUrl() + QStringLiteral("/api/v1/Anything"));
        QCOMPARE(outcome.isError, !message.isEmpty());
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
        m_server.respond(CannedHttpServer::httpResponse(200, body), Ending::Close, body.size() / 10 + 1, ReplyTimeout::inactivityTimeout() / 4);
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

    void composesUrlAndHeaders()
    {
        const auto compose = [this](const QString &address, const ApiPath &path, const QString &token) {
            m_settings.savePortalAddress(address);
            m_settings.saveAccessToken(token);
            return ImmediateRequest().createRequest(path.toString());
        };
        const QNetworkRequest signedIn = compose("http://127.0.0.1:8080/", ApiPath::v1(ApiContants::s_getSettings), "tok");
        QCOMPARE(signedIn.url().toString(), QStringLiteral("http://127.0.0.1:8080/api/v1/Settings"));
        QCOMPARE(signedIn.rawHeader("Content-Type"), QByteArrayLiteral("application/json"));
        QCOMPARE(signedIn.rawHeader("Authorization"), QByteArrayLiteral("tok"));
        const QNetworkRequest anonymous = compose("https://example.com/portal", ApiPath::v1(ApiContants::s_userTask).query("Id", 3), QString());
        QCOMPARE(anonymous.url().toString(), QStringLiteral("https://example.com/portal/api/v1/UserTask?Id=3"));
        QVERIFY(!anonymous.hasRawHeader("Authorization"));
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

    void onlineWithLoopback_data()
    {
        QTest::addColumn<bool>("onlyLoopback");
        QTest::newRow("this machine") << false;
        // A fresh network namespace has its loopback interface down.
        QTest::newRow("namespace with only loopback") << true;
    }

    void onlineWithLoopback()
    {
        QFETCH(bool, onlyLoopback);
        const QString program = TestEnvironment::binDirectory() + QStringLiteral("/onlinestateprobe");
        const QStringList inNamespace{QStringLiteral("-n"), QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("ip link set lo up")};
        if (onlyLoopback) {
            QProcess check;
            check.start(QStringLiteral("unshare"), inNamespace);
            if (!check.waitForFinished(10000) || check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
                QSKIP("unshare -n with ip is not available here");
        }
        const QJsonObject report = onlyLoopback ? probe(QStringLiteral("unshare"), QStringList(inNamespace.mid(0, 3)) << inNamespace.last() + QStringLiteral(" && exec \"$0\"") << program)
                                                : probe(program, {});
        QVERIFY(!report.isEmpty());
        // The portal on loopback is reachable, and requests are let through...
        QVERIFY(report.value(QStringLiteral("loopbackPortalOnline")).toBool());
        QVERIFY2(report.value(QStringLiteral("signInSuccess")).toBool(), qPrintable(report.value(QStringLiteral("signInError")).toString()));
        // ...even where the platform sees no network at all and calls itself offline; where it knows networks,
        // its word counts for a remote portal.
        if (onlyLoopback) {
            QCOMPARE(report.value(QStringLiteral("configurations")).toInt(), 0);
            QCOMPARE(report.value(QStringLiteral("platformOnline")).toBool(), false);
            QVERIFY(report.value(QStringLiteral("remotePortalOnline")).toBool());
        } else if (report.value(QStringLiteral("configurations")).toInt() > 0) {
            QCOMPARE(report.value(QStringLiteral("remotePortalOnline")), report.value(QStringLiteral("platformOnline")));
        }
    }
};

VELLIX_TEST_MAIN(TestRequestFrame, QCoreApplication)
#include "tst_requestframe.moc"
