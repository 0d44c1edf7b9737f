/*
 * Sends a print job to a real CUPS queue and waits for the scheduler to finish it. The order
 * matters: the scheduler must run before the queue can be added, the queue must be listed before
 * printing, and the completed jobs are counted before sending, because a rise in that count is the
 * sign of success. Without root, the CUPS tools or the PDF driver the test is skipped.
 */
#include <chrono>
#include <string>
#include <thread>

#include <unistd.h>

#include <QProcess>
#include <gtest/gtest.h>

#include "output/render_run.h"
#include "tests/render/render_support.h"

namespace velor::output {
namespace {

using test::run;

constexpr const char* kQueue = "PDF";

bool schedulerRunning()
{
    // "not running" contains "running", so it has to be ruled out separately; empty output counts
    // as not running.
    return run("lpstat -r 2>/dev/null").find("not running") == std::string::npos &&
           run("lpstat -r 2>/dev/null").find("running") != std::string::npos;
}

int completedJobs()
{
    const std::string listed =
        run(std::string("lpstat -W completed -o ") + kQueue + " 2>/dev/null");
    // lpstat prints one line per job.
    int lines = 0;
    for (const char ch : listed) {
        lines += ch == '\n' ? 1 : 0;
    }
    return lines;
}

// A CUPS scheduler for the test: the one already running, or one started here in the foreground
// and stopped when the test ends.
class Scheduler {
public:
    Scheduler()
    {
        if (schedulerRunning()) {
            ready_ = true;
            return;
        }
        own_.start(QStringLiteral("cupsd"), {QStringLiteral("-f")});
        if (!own_.waitForStarted(5000)) {
            return;
        }
        // A started process may not answer yet, so it is asked up to 100 times, 100 ms apart:
        // about 10 seconds.
        for (int k = 0; k < 100 && !ready_; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ready_ = schedulerRunning();
        }
    }
    ~Scheduler()
    {
        // A scheduler that was already running was not started through own_, so it is left alone.
        if (own_.state() != QProcess::NotRunning) {
            own_.terminate();
            own_.waitForFinished(10000);
        }
    }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    bool ready() const { return ready_; }

private:
    QProcess own_;
    bool ready_ = false;
};

TEST(InMayCups, HandsTheJobToARealQueue)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to start cupsd and add the PDF queue";
    }
    int code = 0;
    run("command -v cupsd lpadmin lpstat >/dev/null", &code);
    if (code != 0 || run("ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null").empty()) {
        GTEST_SKIP() << "cups or printer-driver-cups-pdf is not installed";
    }
    // Lives until the test body ends, so an early return also stops a scheduler started here.
    const Scheduler scheduler;
    if (!scheduler.ready()) {
        GTEST_SKIP() << "the CUPS scheduler could not be started";
    }
    run(std::string("lpadmin -p ") + kQueue +
            " -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>&1",
        &code);
    ASSERT_EQ(code, 0) << "lpadmin could not add the queue";

    bool listed = false;
    for (const MayIn& may : dsMayIn()) {
        listed = listed || may.ten == QLatin1String(kQueue);
    }
    ASSERT_TRUE(listed) << "the queue is not among the printers";

    // The queue may hold finished jobs from earlier runs, so only a rise above this count shows
    // the new one.
    const int before = completedJobs();
    const std::vector<TrangBo> pages = trangCuaBo(test::sample().sheets);
    LenhIn lenh;
    lenh.may = QString::fromLatin1(kQueue);
    lenh.soBan = 2;
    lenh.haiMat = true;
    lenh.denTrang = true;
    const QString sent = inRaDaChon(lenh, pages, ViTriSo::DuoiGiua, {});
    // An empty string means the job was handed over; otherwise it holds the message.
    ASSERT_TRUE(sent.isEmpty()) << sent.toStdString();
    bool completed = false;
    for (int k = 0; k < 300 && !completed; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        completed = completedJobs() > before;
    }
    EXPECT_TRUE(completed) << run("lpstat -W all -o 2>&1");
}

}  // namespace
}  // namespace velor::output
