#pragma once

#include <QObject>
#include <QString>
#include <functional>

class PhoneWindow;
class QTimer;
class TableView;

// Walks one of the owner's waiting paths for the path benchmark and prints the moments it
// reaches as "probe: <mark> <ms>" lines, ms on the monotonic clock, so that the benchmark can
// measure from its own start of the process. Hidden option: shopowner --probe PATH.
class PathProbe : public QObject {
    Q_OBJECT
public:
    // sign-in: signs in as the demo owner, which saves the account, and ends.
    // launch: waits for the dashboard's figures. lists: opens the order and the goods lists.
    // detail: touches the first order of the list. memory: loads every order and message and
    // opens a detail, then prints the peak resident memory.
    static bool knows(const QString& path);

    PathProbe(PhoneWindow* window, QString path, QObject* parent = nullptr);

    void start();

signals:
    void finished(bool ok, const QString& message);

private:
    static void mark(const char* name);
    // Calls then() once ready() holds and (unless told otherwise) no request is open, with the
    // window painted as it stands; after a time limit, calls it all the same (then() finds what
    // is missing). The dashboard's figures do not wait for the silent sign-in beside them.
    void whenReady(std::function<bool()> ready, std::function<void()> then,
                   bool waitsForRequests = true);
    void afterLaunch();
    void walkFromDashboard();
    void openLists();
    void touchOrder();
    void loadEverything();
    // Asks for more rows until the count that rows() gives stops growing, then calls then().
    void loadAll(TableView* table, std::function<int()> rows, std::function<void()> then);
    void fail(const QString& message);

    PhoneWindow* window_;
    QString path_;
    QTimer* poll_;
    std::function<bool()> ready_;
    std::function<void()> pending_;
    int waitedTicks_ = 0;
    bool framePainted_ = false;
    bool waitsForRequests_ = true;
};
