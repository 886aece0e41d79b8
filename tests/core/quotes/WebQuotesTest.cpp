// The quote service over HTTP against a loopback server, the query texts, dates, answers and the
// ticker list.
#include "quotes/DeviseRates.h"
#include "quotes/PortfolioManager.h"
#include "quotes/WebQuoteService.h"

#include "foundation/dates.h"
#include "model/DOCUMENT.h"
#include "model/FINANCE.h"
#include "support/FakeQuoteService.h"
#include "support/QuoteHttpServer.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// "N/A" as the close text gives an answer in which no usable quote can be found.
QByteArray quoteBody(const QString& close)
{
    return QJsonDocument(FakeQuoteService::quoteJson(close, QStringLiteral("Acme"), QStringLiteral("EUR"))).toJson();
}

// dmyToDate takes day, month and year, in that order.
double ymd(long year, long month, long day)
{
    double date = 0;
    dmyToDate(day, month, year, &date);
    return date;
}

} // namespace

TEST(WebQuotes, QueriesAreEncodedAsTheServiceReadsThem)
{
    // URL delimiters stay as they are. Space, double quote, '-' and '_' become %XX. "é" stays,
    // while "€" becomes its three UTF-8 bytes. "%" itself is escaped, so the text is never read
    // back as an escape.
    const struct {
        const char* text;
        const char* clean;
    } cases[] = {
        {"http://h/q?q=a&b='c'*(1),2", "http://h/q?q=a&b='c'*(1),2"},
        {"a b\"c\"-_", "a%20b%22c%22%2D%5F"},
        {"é€", "é%E2%82%AC"}, // letters beyond ASCII stay, symbols don't
        {"%", "%25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortfolioManager::cleanPath(QString::fromUtf8(c.text)), QString::fromUtf8(c.clean)) << c.text;

    PortfolioManager& manager = PortfolioManager::sharedInstance();
    // The %1 slot of the request format takes the symbol, and the table store is appended as the
    // env parameter.
    manager.setTableStore(QStringLiteral("store://tables"));
    EXPECT_EQ(
        manager.requestQuoteFormat().arg(QStringLiteral("ACME")),
        QStringLiteral("select * from yahoo.finance.quotes where symbol = \"ACME\"&format=json&env=store://tables"));
    // An empty root path, or one that is not a URL, yields an empty query URL. Both settings are
    // cleared afterwards because the manager is shared across tests.
    manager.setRootPath(QString());
    EXPECT_TRUE(manager.queryUrl(QStringLiteral("x")).isEmpty());
    manager.setRootPath(QStringLiteral("not a url"));
    EXPECT_TRUE(manager.queryUrl(QStringLiteral("x")).isEmpty());
    manager.setRootPath(QString());
    manager.setTableStore(QString());
}

TEST(WebQuotes, DatesCategoriesAndTickers)
{
    // Formatting pads month and day to two digits. Reading also accepts unpadded parts.
    EXPECT_EQ(PortfolioManager::formatedDate(ymd(2015, 3, 5)), QStringLiteral("2015-03-05"));
    EXPECT_EQ(PortfolioManager::extractDate(QStringLiteral("2015-3-5")), ymd(2015, 3, 5));
    EXPECT_EQ(PortfolioManager::extractDate(QStringLiteral("2015-03-05")), ymd(2015, 3, 5));
    // The wrong number of parts, month 13, February 30 or non-numeric parts all give 0.
    for (const char* bad : {"2015-03", "2015-03-05-01", "", "2015-13-01", "2015-02-30", "a-b-c"})
        EXPECT_EQ(PortfolioManager::extractDate(QString::fromLatin1(bad)), 0.0) << bad;

    // Both 0 and 8 read as "Manuel".
    EXPECT_EQ(PortfolioManager::titreCategorieToString(0), QStringLiteral("Manuel"));
    EXPECT_EQ(PortfolioManager::titreCategorieToString(8), QStringLiteral("Manuel"));
    EXPECT_EQ(PortfolioManager::titreCategorieToString(6), QStringLiteral("Action"));

    PortfolioManager& manager = PortfolioManager::sharedInstance();
    ASSERT_GE(manager.tickersArray().size(), 30);
    // An empty search finds nothing. "acme" finds ACME.PA despite the case, and a name typed in
    // capitals with an accent finds VENT.PA.
    EXPECT_TRUE(manager.findTickers(QString()).isEmpty());
    const TickerList bySymbol = manager.findTickers(QStringLiteral("acme"));
    ASSERT_EQ(bySymbol.size(), 1);
    EXPECT_EQ(bySymbol[0].symbol, QStringLiteral("ACME.PA"));
    EXPECT_EQ(bySymbol[0].categorie, 6);
    const TickerList byName = manager.findTickers(QStringLiteral("ÉOLIEN"));
    ASSERT_EQ(byName.size(), 1);
    EXPECT_EQ(byName[0].symbol, QStringLiteral("VENT.PA"));
}

TEST(WebQuotes, HistoryArrayIsReadUnderQueryResultsQuote)
{
    const QJsonObject quote {{QStringLiteral("Date"), QStringLiteral("2015-03-05")}};
    // Wraps the given element as query.results.quote, the place where the history array is read.
    const auto answer = [](const QJsonValue& element) {
        return QJsonObject {
            {QStringLiteral("query"), QJsonObject {{QStringLiteral("results"), QJsonObject {{"quote", element}}}}}};
    };
    QJsonArray array;
    // Only an array is accepted. A single object, null or an undefined value gives false.
    EXPECT_TRUE(PortfolioManager::getQuoteArrayFromJSON(answer(QJsonArray {quote, quote}), &array));
    EXPECT_EQ(array.size(), 2);
    EXPECT_FALSE(PortfolioManager::getQuoteArrayFromJSON(answer(quote), &array));
    EXPECT_FALSE(PortfolioManager::getQuoteArrayFromJSON(answer(QJsonValue::Null), &array));
    EXPECT_FALSE(PortfolioManager::getQuoteArrayFromJSON(QJsonValue(), &array));
}

// Points the shared manager at a loopback server and installs the real HTTP service. TearDown
// undoes both, so later tests neither reach the server nor use a service that has been destroyed.
class WebQuoteServiceTest : public ::testing::Test {
protected:
    QuoteHttpServer server;
    WebQuoteService service;
    PortfolioManager& manager = PortfolioManager::sharedInstance();

    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        manager.setRootPath(server.rootPath());
        installQuoteService(&service);
    }
    void TearDown() override
    {
        installQuoteService(nullptr);
        manager.setRootPath(QString());
    }

    struct Outcome {
        int ends = 0;
        int fails = 0;
        QJsonValue json;
    };
    Outcome ask(const QString& symbol)
    {
        // The outcome lives in a shared pointer, so a block that fires after ask returns still
        // writes into memory that exists. The extra 10 ms would let a second call be counted.
        auto outcome = std::make_shared<Outcome>();
        manager.requestQuoteForSymbol(
            symbol,
            [outcome](const QJsonValue& json) {
                ++outcome->ends;
                outcome->json = json;
            },
            [outcome](const QString&) { ++outcome->fails; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome->ends + outcome->fails > 0; }, 5000));
        QTest::qWait(10);
        return *outcome;
    }
};

TEST_F(WebQuoteServiceTest, EveryAnswerEndsOneBlock)
{
    // Each entry gives a text to match in the request, a status and a body. The last flag set, as
    // for SLOW, means the server never answers.
    server.add({QStringLiteral("\"GOOD\""), 200, quoteBody(QStringLiteral("12.5"))});
    server.add({QStringLiteral("\"GONE\""), 404, "{\"error\": \"no such symbol\"}"});
    server.add({QStringLiteral("\"BAD\""), 200, "{ not json"});
    server.add({QStringLiteral("\"NA\""), 200, quoteBody(QStringLiteral("N/A"))});
    server.add({QStringLiteral("\"SLOW\""), 200, QByteArray(), false, true});

    const struct {
        const char* symbol;
        bool ends;
        bool validQuote;
    } cases[] = {
        {"GOOD", true, true}, {"GONE", true, false}, {"BAD", true, false}, {"NA", true, false}, {"SLOW", false, false},
    };
    // A 404 or a body that is not JSON still reaches the answer block, but with no valid quote.
    // Only SLOW fails, by running into the 300 ms limit.
    for (const auto& c : cases) {
        // Only the request the server never answers is to run into the time limit, and soon; the
        // others keep the service's own limit, which a loaded machine cannot reach.
        service.setTimeout(c.ends ? WebQuoteService::kDefaultTimeoutMs : 300);
        const Outcome outcome = ask(QString::fromLatin1(c.symbol));
        EXPECT_EQ(outcome.ends + outcome.fails, 1) << c.symbol;
        EXPECT_EQ(outcome.ends == 1, c.ends) << c.symbol;
        double cours = 0;
        EXPECT_EQ(PortfolioManager::getQuoteFromJSON(outcome.json, &cours, nullptr, nullptr), c.validQuote) << c.symbol;
    }
    ASSERT_FALSE(server.targets.isEmpty());
    // The first request received must carry the query with the symbol in double quotes.
    EXPECT_TRUE(
        server.targets[0].contains(QStringLiteral("select * from yahoo.finance.quotes where symbol = \"GOOD\"")));
}

TEST_F(WebQuoteServiceTest, NoAddressOrNoServerFails)
{
    // With no root path, the request fails without reaching the server. With the server closed,
    // its old port fails too.
    manager.setRootPath(QString());
    EXPECT_EQ(ask(QStringLiteral("GOOD")).fails, 1);
    const quint16 port = server.serverPort();
    server.close();
    manager.setRootPath(QStringLiteral("http://127.0.0.1:%1/q=").arg(port));
    EXPECT_EQ(ask(QStringLiteral("GOOD")).fails, 1);
}

TEST_F(WebQuoteServiceTest, HistoryAsksBetweenTheTwoDates)
{
    server.add(
        {QStringLiteral("historicaldata"), 200, "{\"query\":{\"results\":{\"quote\":[{\"Date\":\"2015-03-05\"}]}}}"});
    int answers = 0;
    // An empty symbol must call neither block, since answers ends at 1 and the server saw only one
    // target.
    manager.requestHistoryForSymbol(
        QString(), 0, 0, [&](const QJsonValue&) { ++answers; }, [&](const QString&) { ++answers; });
    QJsonArray quotes;
    manager.requestHistoryForSymbol(
        QStringLiteral("ACME.PA"), ymd(2015, 2, 5), ymd(2015, 3, 5),
        [&](const QJsonValue& json) {
            ++answers;
            PortfolioManager::getQuoteArrayFromJSON(json, &quotes);
        },
        [&](const QString&) { ++answers; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 5000));
    QTest::qWait(10);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(quotes.size(), 1);
    ASSERT_EQ(server.targets.size(), 1);
    // Both dates reach the query as yyyy-mm-dd.
    EXPECT_TRUE(server.targets[0].contains(
        QStringLiteral("symbol = \"ACME.PA\" and startDate = \"2015-02-05\" and endDate = \"2015-03-05\"")));
}

// The timed update of three securities: one fails, one answers "N/A", the last answers only after
// its document closed. Nothing is stored but what a valid quote brings, and nothing after the close.
TEST_F(WebQuoteServiceTest, TimedUpdateSurvivesFailuresAndAClosedDocument)
{
    server.add({QStringLiteral("\"FAIL\""), 500, "{ broken"});
    server.add({QStringLiteral("\"NA\""), 200, quoteBody(QStringLiteral("N/A"))});
    // The third flag holds LATE's answer until release, which heldCount shows.
    server.add({QStringLiteral("\"LATE\""), 200, quoteBody(QStringLiteral("9")), true});
    auto doc = std::make_unique<DOCUMENT>(QString(), kFileSystemLocal);
    doc->deviseHdl = Devise::defaultDevises();
    const char* tickers[] = {"FAIL", "NA", "LATE"};
    for (long i = 0; i < 3; ++i) {
        FINANCE titre;
        titre.nom = QString::fromLatin1(tickers[i]);
        titre.ident = i + 1;
        titre.ticker = titre.nom;
        // 7 serves as a marker: any stored quote would change it.
        titre.coursNatif = 7;
        doc->titreHdl.append(titre);
    }
    int ends = 0;
    manager.updateTickers(doc.get(), [&] { ++ends; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 5000));
    for (const FINANCE& titre : doc->titreHdl)
        EXPECT_EQ(titre.coursNatif, 7.0);
    // goodbye comes before the document is destroyed. Even after the held answer is released, the
    // completion block must not run.
    PortfolioManager::goodbye();
    doc.reset();
    server.release();
    // Gives the released answer time to arrive before checking that nothing ran.
    QTest::qWait(400);
    EXPECT_EQ(ends, 0);
}

// The currency rates come over the same service: one answer stored, one "N/A" left alone.
TEST_F(WebQuoteServiceTest, CurrencyRatesRefreshOverHttp)
{
    server.add({QStringLiteral("\"USDEUR=X\""), 200, quoteBody(QStringLiteral("0.92"))});
    server.add({QStringLiteral("\"GBPEUR=X\""), 200, quoteBody(QStringLiteral("N/A"))});
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.deviseHdl = Devise::defaultDevises();
    const char* tickers[] = {"EUR", "USD", "GBP"};
    // Slots 1 and 2 are in use at 0.5. Only USD's valid answer may replace that rate.
    for (int i = 1; i < 3; ++i)
        doc.deviseHdl[i] = Devise {"", "", true, 0.5, 0, 2, QString::fromLatin1(tickers[i]), 0};
    int ends = 0;
    updateDeviseTickers(&doc, [&] { ++ends; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 5000));
    EXPECT_DOUBLE_EQ(doc.deviseHdl[1].convert, 0.92);
    EXPECT_DOUBLE_EQ(doc.deviseHdl[2].convert, 0.5);
    // One request for each currency in use other than the reference.
    EXPECT_EQ(server.targets.size(), 2);
}

// A service that goes while its request waits (the program closing) takes the request with it:
// nothing of it stays behind, and the currency refresh it served does not block the next one.
TEST_F(WebQuoteServiceTest, AServiceThatGoesTakesItsWaitingRequestWithIt)
{
    // The text matches every currency-rate request, and none of them is ever answered.
    server.add({QStringLiteral("=X\""), 200, QByteArray(), false, true}); // never answered
    DOCUMENT doc(QString(), kFileSystemLocal);
    doc.deviseHdl = Devise::defaultDevises();
    doc.deviseHdl[1] = Devise {"", "", true, 0.5, 0, 2, QStringLiteral("USD"), 0};
    int ends = 0;
    auto going = std::make_unique<WebQuoteService>();
    installQuoteService(going.get());
    updateDeviseTickers(&doc, [&] { ++ends; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.targets.size() == 1; }, 5000));
    // The main service is installed before the old one is destroyed. The old service takes its
    // waiting request with it, so the second refresh must still send a new request. Neither
    // refresh is answered, so ends stays 0.
    installQuoteService(&service);
    going.reset();
    QTest::qWait(10);
    updateDeviseTickers(&doc, [&] { ++ends; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.targets.size() == 2; }, 5000));
    EXPECT_EQ(ends, 0);
}
