// The explorer list and the disk: thumbnails kept in the cache file, read on the reader
// pool's threads with the rows in sight first, dropped when the list moves on or closes,
// and the shown folder followed as it changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

#include "engine/formats/thumbnail_cache.h"
#include "gui/browse/explorer_rows.h"
#include "gui/browse/picture_lists.h"
#include "gui/browse/thumbnail_pool.h"
#include "gui/browse/to_process_view.h"
#include "test_pictures.h"
#include "test_support.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

// The thumbnail reader of these tests: the real one, recording what it reads and whether
// it ever ran on the UI thread, and held at a gate while the gate is shut, but for the
// reads let through one by one. A read under way when its list closes finishes later, so
// the reads keep the reader alive.
class RecordingReader : public std::enable_shared_from_this<RecordingReader> {
 public:
  ThumbnailSource Source(std::shared_ptr<ThumbnailCache> cache) {
    return {std::move(cache),
            [self = shared_from_this()](const std::string& path, int max_side, Bitmap& out) {
              return self->Read(path, max_side, out);
            }};
  }

  std::vector<std::string> Reads() {
    std::lock_guard lock(mutex_);
    return reads_;
  }
  int ReadsOf(const std::string& path) {
    const std::vector<std::string> reads = Reads();
    return static_cast<int>(std::count(reads.begin(), reads.end(), path));
  }
  bool ReadOnUiThread() {
    std::lock_guard lock(mutex_);
    return read_on_ui_thread_;
  }
  void SetGate(bool open) {
    {
      std::lock_guard lock(mutex_);
      open_ = open;
    }
    gate_changed_.notify_all();
  }
  void LetOneThrough() {
    {
      std::lock_guard lock(mutex_);
      ++let_through_;
    }
    gate_changed_.notify_all();
  }

 private:
  ThumbnailResult Read(const std::string& path, int max_side, Bitmap& out) {
    std::unique_lock lock(mutex_);
    reads_.push_back(path);
    if (std::this_thread::get_id() == ui_thread_) read_on_ui_thread_ = true;
    gate_changed_.wait(lock, [this] { return open_ || let_through_ > 0; });
    if (!open_) --let_through_;
    lock.unlock();
    return ReadThumbnail(path, max_side, out);
  }

  const std::thread::id ui_thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable gate_changed_;
  std::vector<std::string> reads_;
  bool read_on_ui_thread_ = false;
  bool open_ = true;
  int let_through_ = 0;
};

class PictureListsDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a.png", "b.png", "c.png"}) test::WriteTestPng(File(name), 40, 30);
  }
  void TearDown() override {
    reader_->SetGate(true);
    lists_.reset();
    EXPECT_FALSE(reader_->ReadOnUiThread());
  }

  std::string File(const std::string& name) const { return pictures_.File(name); }
  QString Folder() const { return QString::fromStdString(pictures_.path().string()); }
  // A new window's lists: a cache of their own on the one cache file.
  void OpenLists() {
    lists_.reset();
    lists_ = std::make_unique<PictureLists>(
        ThumbnailBox{96, 80}, nullptr,
        reader_->Source(std::make_shared<ThumbnailCache>(cache_.path().string())));
  }
  QListView* Explorer() { return lists_->findChild<QListView*>("MyFileLB"); }
  // The list hands the rows in sight to the feeder when its settle timer runs out.
  bool SightHandedOver() {
    for (const QTimer* timer :
         Explorer()->parentWidget()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
      if (timer->isActive()) return false;
    return true;
  }
  QAbstractItemModel* Rows() { return Explorer()->model(); }
  QString Name(int row) { return Rows()->index(row, 0).data().toString(); }
  bool Ticked(int row) {
    return Rows()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  bool HasThumbnail(int row) {
    return !Rows()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull();
  }
  bool AllThumbnailsArrive() {
    return WaitUntil([&] {
      for (int row = 0; row < Rows()->rowCount(); ++row)
        if (!HasThumbnail(row)) return false;
      return true;
    });
  }
  void Visit() {
    OpenLists();
    lists_->ShowFolder(Folder());
    ASSERT_TRUE(AllThumbnailsArrive());
  }

  // A folder of count small pictures other than the fixture's.
  QString FolderOf(int count) {
    for (int i = 0; i < count; ++i)
      test::WriteTestPng(more_.File("more-" + std::to_string(1000 + i) + ".png"), 8, 8);
    return QString::fromStdString(more_.path().string());
  }
  int ReadsIn(const QString& folder) {
    const std::vector<std::string> reads = reader_->Reads();
    return static_cast<int>(std::count_if(reads.begin(), reads.end(), [&](const std::string& path) {
      return QString::fromStdString(path).startsWith(folder + '/');
    }));
  }
  // Shuts the gate and shows folder until every reader thread holds one of its pictures.
  void ShowWithReadersHeld(const QString& folder, int held) {
    reader_->SetGate(false);
    lists_->ShowFolder(folder);
    ASSERT_TRUE(WaitUntil([&] { return static_cast<int>(reader_->Reads().size()) == held; }));
  }

  test::ScratchFolder pictures_;
  test::ScratchFolder more_;
  test::ScratchFolder cache_;
  const std::shared_ptr<RecordingReader> reader_ = std::make_shared<RecordingReader>();
  std::unique_ptr<PictureLists> lists_;
};

TEST_F(PictureListsDiskTest, ASecondVisitIsServedFromTheCacheFile) {
  Visit();
  EXPECT_EQ(reader_->Reads().size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(cache_.File("ZeluCache.dat")));
  Visit();
  EXPECT_EQ(reader_->Reads().size(), 3u);
}

TEST_F(PictureListsDiskTest, ADamagedCacheEntryIsReadAgainAndKept) {
  Visit();
  lists_.reset();
  std::string bytes = test::ReadBytes(cache_.File("ZeluCache.dat"));
  const std::size_t b_at = bytes.find(File("b.png"));
  ASSERT_NE(b_at, std::string::npos);
  // A pixel byte: after the path come size, time, max_side, width, height, depth.
  bytes[b_at + File("b.png").size() + 8 + 8 + 4 + 12 + 5] ^= 0x01;
  test::WriteBytes(cache_.File("ZeluCache.dat"), bytes);

  Visit();
  EXPECT_EQ(reader_->ReadsOf(File("a.png")), 1);
  EXPECT_EQ(reader_->ReadsOf(File("b.png")), 2);
  EXPECT_EQ(reader_->ReadsOf(File("c.png")), 1);
  Visit();
  EXPECT_EQ(reader_->ReadsOf(File("b.png")), 2);
}

TEST_F(PictureListsDiskTest, TheRowsInSightAreReadFirst) {
  for (int i = 0; i < 60; ++i)
    test::WriteTestPng(File("many-" + std::to_string(100 + i) + ".png"), 8, 8);
  OpenLists();
  lists_->resize(600, 500);
  lists_->show();
  // Every reader thread takes one picture and waits at the gate; the rest wait in line.
  reader_->SetGate(false);
  lists_->ShowFolder(Folder());
  const auto threads = static_cast<std::size_t>(ThumbnailPool::Shared().readers());
  ASSERT_TRUE(WaitUntil([&] { return reader_->Reads().size() == threads; }));
  QListView* explorer = Explorer();
  ASSERT_TRUE(WaitUntil([&] { return explorer->verticalScrollBar()->maximum() > 0; }));
  explorer->verticalScrollBar()->setValue(explorer->verticalScrollBar()->maximum());
  ASSERT_TRUE(WaitUntil([&] { return SightHandedOver(); }));
  std::set<std::string> in_sight;
  for (int row = 0; row < Rows()->rowCount(); ++row) {
    const QModelIndex index = Rows()->index(row, 0);
    if (explorer->visualRect(index).intersects(explorer->viewport()->rect()))
      in_sight.insert(index.data(kPathRole).toString().toStdString());
  }
  ASSERT_FALSE(in_sight.empty());
  ASSERT_FALSE(in_sight.contains(File("a.png")));  // scrolled away

  // One held reader at a time goes on to the next picture in line, so the pictures are
  // noted in the order they are taken.
  for (std::size_t taken = 1; taken <= in_sight.size(); ++taken) {
    reader_->LetOneThrough();
    ASSERT_TRUE(WaitUntil([&] { return reader_->Reads().size() == threads + taken; }));
  }
  reader_->SetGate(true);
  ASSERT_TRUE(AllThumbnailsArrive());
  const std::vector<std::string> reads = reader_->Reads();
  ASSERT_EQ(reads.size(), static_cast<std::size_t>(Rows()->rowCount()));
  // Right after the pictures the threads held come the rows in sight; in folder order
  // they would come last.
  const auto after_held = reads.begin() + static_cast<std::ptrdiff_t>(threads);
  EXPECT_EQ(
      std::set<std::string>(after_held, after_held + static_cast<std::ptrdiff_t>(in_sight.size())),
      in_sight);
}

TEST_F(PictureListsDiskTest, PicturesAddedAndRemovedOnDiskShowAndTicksStay) {
  OpenLists();
  lists_->ShowFolder(Folder());
  Rows()->setData(Rows()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
  ASSERT_EQ(lists_->ToProcess(), QStringList{QString::fromStdString(File("a.png"))});

  test::WriteTestPng(File("b2.png"), 20, 20);
  ASSERT_TRUE(WaitUntil([&] { return Rows()->rowCount() == 4; }));
  EXPECT_EQ(Name(2), "b2.png");
  EXPECT_TRUE(Ticked(0));
  EXPECT_FALSE(Ticked(2));
  EXPECT_TRUE(AllThumbnailsArrive());

  std::filesystem::remove(File("b.png"));
  ASSERT_TRUE(WaitUntil([&] { return Rows()->rowCount() == 3; }));
  EXPECT_EQ(Name(0), "a.png");
  EXPECT_EQ(Name(1), "b2.png");
  EXPECT_EQ(Name(2), "c.png");
  EXPECT_TRUE(Ticked(0));
  EXPECT_EQ(lists_->ToProcess(), QStringList{QString::fromStdString(File("a.png"))});
  // A tick still reaches the right picture.
  Rows()->setData(Rows()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(lists_->ToProcess(), (QStringList{QString::fromStdString(File("a.png")),
                                              QString::fromStdString(File("c.png"))}));
}

TEST_F(PictureListsDiskTest, AReplacedPictureGetsANewThumbnail) {
  Visit();
  Rows()->setData(Rows()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
  test::ScratchFolder elsewhere;
  test::WriteTestPng(elsewhere.File("new.png"), 60, 20, 9);
  std::filesystem::rename(elsewhere.File("new.png"), File("b.png"));
  ASSERT_TRUE(WaitUntil([&] { return reader_->ReadsOf(File("b.png")) == 2; }));
  EXPECT_TRUE(AllThumbnailsArrive());
  EXPECT_EQ(Rows()->rowCount(), 3);
  EXPECT_EQ(Name(1), "b.png");
  EXPECT_TRUE(Ticked(1));

  // Written over in place, too.
  test::WriteTestPng(File("c.png"), 30, 50, 4);
  EXPECT_TRUE(WaitUntil([&] { return reader_->ReadsOf(File("c.png")) == 2; }));
}

TEST_F(PictureListsDiskTest, APictureWrittenOverInPlaceShowsItsNewSizeDateAndThumbnail) {
  Visit();
  const auto old_time = std::filesystem::last_write_time(File("c.png"));
  // The same file, opened and written again: its folder's entries do not change.
  test::WriteTestPng(File("c.png"), 900, 700, 5);
  std::filesystem::last_write_time(File("c.png"), old_time + std::chrono::hours(48));
  const QString size =
      QString("%1 KB").arg((std::filesystem::file_size(File("c.png")) + 1023) / 1024);
  ASSERT_TRUE(WaitUntil([&] { return Rows()->index(2, 1).data().toString() == size; }));
  EXPECT_EQ(Rows()->index(2, 3).data().toString(),
            QFileInfo(QString::fromStdString(File("c.png"))).lastModified().toString("yyyy-MM-dd"));
  EXPECT_TRUE(WaitUntil([&] { return reader_->ReadsOf(File("c.png")) == 2; }));
  EXPECT_TRUE(AllThumbnailsArrive());
}

// A picture that cannot be read gets the broken mark and its reason; one still being read
// has neither.
TEST_F(PictureListsDiskTest, APictureThatCannotBeReadIsMarkedWithItsReason) {
  test::WriteBytes(File("broken.png"), "not a picture at all");
  OpenLists();
  reader_->SetGate(false);
  lists_->ShowFolder(Folder());
  lists_->AddToProcess({QString::fromStdString(File("broken.png"))});
  ASSERT_EQ(Name(0), "a.png");
  ASSERT_EQ(Name(2), "broken.png");
  EXPECT_FALSE(HasThumbnail(2));
  EXPECT_TRUE(Rows()->index(2, 0).data(kBrokenRole).isNull());

  reader_->SetGate(true);
  ASSERT_TRUE(WaitUntil([&] { return !Rows()->index(2, 0).data(kBrokenRole).isNull(); }));
  const QString reason = Rows()->index(2, 0).data(kBrokenRole).toString();
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(HasThumbnail(2));
  EXPECT_EQ(Rows()->index(2, 0).data(Qt::ToolTipRole).toString(),
            QString::fromStdString(File("broken.png")) + "\n无法读取：" + reason);
  EXPECT_TRUE(AllThumbnailsArrive());
  EXPECT_TRUE(Rows()->index(0, 0).data(kBrokenRole).isNull());

  auto* to_process = lists_->findChild<QListWidget*>("ListSelFile");
  QListWidgetItem* entry = to_process->item(0);
  ASSERT_TRUE(WaitUntil([&] { return !entry->data(ToProcessView::kReasonRole).isNull(); }));
  EXPECT_EQ(entry->data(ToProcessView::kReasonRole).toString(), reason);
  EXPECT_FALSE(entry->icon().isNull());
}

TEST_F(PictureListsDiskTest, LeavingAFolderDropsItsWaitingReadsAndTheirResults) {
  constexpr int kPictures = 300;
  ThumbnailPool& pool = ThumbnailPool::Shared();
  const int readers = pool.readers();
  const QString big = FolderOf(kPictures);
  OpenLists();
  ASSERT_NO_FATAL_FAILURE(ShowWithReadersHeld(big, readers));
  const std::int64_t dropped_before = pool.dropped();
  lists_->ShowFolder(Folder());
  EXPECT_EQ(pool.dropped() - dropped_before, kPictures - readers);

  std::map<int, int> thumbnails_per_row;
  const QObject counting;  // goes before the count
  QObject::connect(Rows(), &QAbstractItemModel::dataChanged, &counting,
                   [&](const QModelIndex& top, const QModelIndex&, const QList<int>& roles) {
                     if (roles.contains(Qt::DecorationRole)) ++thumbnails_per_row[top.row()];
                   });
  reader_->SetGate(true);
  ASSERT_TRUE(AllThumbnailsArrive());
  // Only the pictures the readers held were read; the rest were dropped unread.
  EXPECT_EQ(ReadsIn(big), readers);
  EXPECT_EQ(ReadsIn(Folder()), 3);
  ASSERT_EQ(Rows()->rowCount(), 3);
  EXPECT_EQ(thumbnails_per_row, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(PictureListsDiskTest, ListsTakeTurnsSoASmallFolderIsNotStuckBehindALargeOne) {
  constexpr int kPictures = 300;
  const int readers = ThumbnailPool::Shared().readers();
  OpenLists();
  ASSERT_NO_FATAL_FAILURE(ShowWithReadersHeld(FolderOf(kPictures), readers));
  PictureLists second_window(ThumbnailBox{96, 80}, nullptr, reader_->Source(nullptr));
  second_window.ShowFolder(Folder());
  reader_->SetGate(true);
  ASSERT_TRUE(WaitUntil([&] { return ReadsIn(Folder()) == 3; }));
  // Taking turns, the small folder's last picture is the sixth taken after the held ones,
  // and a reader may note its picture a few places late; in line behind the large folder
  // it would come after all of its pictures.
  const std::vector<std::string> reads = reader_->Reads();
  std::ptrdiff_t last = 0;
  for (const char* name : {"a.png", "b.png", "c.png"})
    last = std::max(last, std::find(reads.begin(), reads.end(), File(name)) - reads.begin());
  EXPECT_LT(last, 3 * readers + 6);
}

TEST_F(PictureListsDiskTest, ClosingTheListsDoesNotWaitForAReadUnderWay) {
  constexpr int kWaiting = 10;
  constexpr qint64 kClosingBoundMs = 50;
  ThumbnailPool& pool = ThumbnailPool::Shared();
  const int readers = pool.readers();
  OpenLists();
  ASSERT_NO_FATAL_FAILURE(ShowWithReadersHeld(FolderOf(readers + kWaiting), readers));
  // Should closing wait for the held reads, the gate opens after a while: the test then
  // fails instead of hanging.
  std::jthread opener([reader = reader_](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait_for(lock, stop, std::chrono::seconds(5), [] { return false; });
    reader->SetGate(true);
  });
  const std::int64_t dropped_before = pool.dropped();
  QElapsedTimer clock;
  clock.start();
  lists_.reset();
  const qint64 closing_ms = clock.elapsed();
  opener.request_stop();
  EXPECT_LT(closing_ms, kClosingBoundMs);
  EXPECT_EQ(pool.dropped() - dropped_before, kWaiting);
}

}  // namespace
}  // namespace zelu::gui
