/*
 * Turns the command line into Options. It declares its own options, lets ServiceConfig add its
 * options to the same parser, parses, and then checks the results in a fixed order. It returns at
 * the first problem with Error and a message for the user, with ShowHelp and the help text, or
 * with Run. Options fields are filled as the checks go, so after an Error some of them may already
 * be set.
 */
#include "app/Options.h"

#include "service/ServiceConfig.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {
// Inclusive limits for each side of --size.
constexpr int smallestSide = 100;
constexpr int largestSide = 4000;

bool parseSize(const QString& text, QSize& size) {
    // Anchored, one to five digits per side, with either x or X. "375x667" passes, "50x667"
    // matches but fails the range check, and "123456x10" does not match at all.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    const QSize parsed(match.captured(1).toInt(), match.captured(2).toInt());
    const auto fits = [](int side) { return side >= smallestSide && side <= largestSide; };
    if (!fits(parsed.width()) || !fits(parsed.height())) {
        return false;
    }
    // On any failure the caller's size is left untouched.
    size = parsed;
    return true;
}
} // namespace

Options::Outcome Options::parse(const QStringList& arguments, Options& options, QString& message) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The shop owner's phone-sized client."));
    // Adds -h and --help; they are handled below, not by the parser.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Window size in points (default 375x667)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the first frame to a PNG and exit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Run on the demo shop service, started for this run."));
    const QCommandLineOption demoReset(
        QStringLiteral("demo-reset"), QStringLiteral("With --demo: start from a fresh demo shop."));
    const QCommandLineOption tour(QStringLiteral("tour"),
                                  QStringLiteral("With --demo: sign in as the demo owner, save "
                                                 "a PNG of every screen into DIR and exit."),
                                  QStringLiteral("DIR"));
    QCommandLineOption probe(QStringLiteral("probe"),
                             QStringLiteral("Walk a waiting path and print its moments."),
                             QStringLiteral("PATH"));
    // Hidden from the help text but still parsed and read like the others.
    probe.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({size, screenshot, demo, demoReset, tour, probe});
    ServiceConfig::addOptions(parser);

    // parse returns false on unknown options or missing values instead of exiting the process, so
    // the caller decides what to do.
    if (!parser.parse(arguments)) {
        message = parser.errorText();
        return Outcome::Error;
    }
    // Help wins over everything after a successful parse: "--help --size 1x1" still shows help.
    if (parser.isSet(help)) {
        message = parser.helpText();
        return Outcome::ShowHelp;
    }
    // The program takes no positional arguments; the first one found is reported.
    if (!parser.positionalArguments().isEmpty()) {
        message =
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first());
        return Outcome::Error;
    }
    // Checked only when given; otherwise windowSize keeps whatever the caller put in it.
    if (parser.isSet(size) && !parseSize(parser.value(size), options.windowSize)) {
        message = QStringLiteral("--size wants WIDTHxHEIGHT in points, each from %1 to %2, "
                                 "for example 375x667; got \"%3\"")
                      .arg(smallestSide)
                      .arg(largestSide)
                      .arg(parser.value(size));
        return Outcome::Error;
    }
    if (parser.isSet(screenshot)) {
        options.screenshotFile = parser.value(screenshot);
        // "--screenshot=" parses with an empty value, which is refused here.
        if (options.screenshotFile.isEmpty()) {
            message = QStringLiteral("--screenshot wants a file name");
            return Outcome::Error;
        }
    }
    options.demo = parser.isSet(demo);
    options.demoReset = parser.isSet(demoReset);
    // An unset option's value is an empty string, so both fields are empty unless given.
    options.tourFolder = parser.value(tour);
    options.probePath = parser.value(probe);
    // --demo-reset and --tour only make sense on the demo service, so either one without --demo is
    // an error.
    if ((options.demoReset || parser.isSet(tour)) && !options.demo) {
        message = QStringLiteral("--demo-reset and --tour go with --demo");
        return Outcome::Error;
    }
    if (parser.isSet(tour) && options.tourFolder.isEmpty()) {
        message = QStringLiteral("--tour wants a folder");
        return Outcome::Error;
    }
    // ServiceConfig goes last; an empty reason means its options were accepted.
    if (const QString reason = ServiceConfig::applyOptions(parser); !reason.isEmpty()) {
        message = reason;
        return Outcome::Error;
    }
    return Outcome::Run;
}
