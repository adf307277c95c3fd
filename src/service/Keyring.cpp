/*
 * Stores, reads and forgets one password entry through QtKeychain jobs. newJob builds each of them
 * with this program's name as the service and a fixed key. Jobs free themselves once finished and
 * report through their finished signal.
 */
#include "service/Keyring.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

namespace {

// Each program keeps its own entry, so a test program never touches the installed app's.
QString serviceName() {
    return QCoreApplication::applicationName();
}

const QString& entryKey() {
    static const QString key = QStringLiteral("password");
    return key;
}

template <class JobType> JobType* newJob() {
    auto* job = new JobType(serviceName());
    job->setKey(entryKey());
    // Auto-delete frees the job after finished() is handled, so no caller keeps or deletes it.
    job->setAutoDelete(true);
    // Never a plain-text copy in the settings: without a keyring the account file keeps it.
    job->setInsecureFallback(false);
    return job;
}

} // namespace

void Keyring::writePassword(const QString& password, std::function<void(bool stored)> done) {
    auto* job = newJob<QKeychain::WritePasswordJob>();
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [done = std::move(done)](QKeychain::Job* finished) {
                         done(finished->error() == QKeychain::NoError);
                     });
    job->start();
}

void Keyring::readPassword(QObject* guard, std::function<void(std::optional<QString>)> done) {
    auto* job = newJob<QKeychain::ReadPasswordJob>();
    // The connection's context is guard, so once guard is destroyed done is never called. Any
    // keyring error, a missing entry included, becomes nullopt.
    QObject::connect(job, &QKeychain::Job::finished, guard,
                     [done = std::move(done)](QKeychain::Job* finished) {
                         if (finished->error() != QKeychain::NoError) {
                             done(std::nullopt);
                             return;
                         }
                         done(static_cast<QKeychain::ReadPasswordJob*>(finished)->textData());
                     });
    job->start();
}

void Keyring::deletePassword() {
    // Nothing is connected to the job, so its outcome, errors included, goes unreported.
    newJob<QKeychain::DeletePasswordJob>()->start();
}
