// The explorer list and the disk: thumbnails kept in the cache file, read on the feeder's
// threads with the rows in sight first, and the shown folder followed as it changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/formats/thumbnail_cache.h"
#include "gui/browse/explorer_rows.h"
#include "gui/browse/picture_lists.h"
#include "test_pictures.h"
#include "test_support.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

// The thumbnail reader of these tests: the real one, recording what it reads and whether
// it ever ran on the UI thread, and held at a gate while the gate is shut, but for the
// reads let through one by one.
class RecordingReader {
 public:
  ThumbnailSource Source(std::shared_ptr<ThumbnailCache> cache) {
    return {std::move(cache), [this](const std::string& path, int max_side, Bitmap& out) {
              std::unique_lock lock(mutex_);
              reads_.push_back(path);
              if (std::this_thread::get_id() == ui_thread_) read_on_ui_thread_ = true;
              gate_changed_.wait(lock, [this] { return open_ || let_through_ > 0; });
              if (!open_) --let_through_;
              lock.unlock();
              return ReadThumbnail(path, max_side, out);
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
    reader_.SetGate(true);
    lists_.reset();
    EXPECT_FALSE(reader_.ReadOnUiThread());
  }

  std::string File(const std::string& name) const { return pictures_.File(name); }
  QString Folder() const { return QString::fromStdString(pictures_.path().string()); }
  // A new window's lists: a cache of their own on the one cache file.
  void OpenLists() {
    lists_.reset();
    lists_ = std::make_unique<PictureLists>(
        ThumbnailBox{96, 80}, nullptr,
        reader_.Source(std::make_shared<ThumbnailCache>(cache_.path().string())));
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

  test::ScratchFolder pictures_;
  test::ScratchFolder cache_;
  RecordingReader reader_;
  std::unique_ptr<PictureLists> lists_;
};

TEST_F(PictureListsDiskTest, ASecondVisitIsServedFromTheCacheFile) {
  Visit();
  EXPECT_EQ(reader_.Reads().size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(cache_.File("ZeluCache.dat")));
  Visit();
  EXPECT_EQ(reader_.Reads().size(), 3u);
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
  EXPECT_EQ(reader_.ReadsOf(File("a.png")), 1);
  EXPECT_EQ(reader_.ReadsOf(File("b.png")), 2);
  EXPECT_EQ(reader_.ReadsOf(File("c.png")), 1);
  Visit();
  EXPECT_EQ(reader_.ReadsOf(File("b.png")), 2);
}

TEST_F(PictureListsDiskTest, TheRowsInSightAreReadFirst) {
  for (int i = 0; i < 60; ++i)
    test::WriteTestPng(File("many-" + std::to_string(100 + i) + ".png"), 8, 8);
  OpenLists();
  lists_->resize(600, 500);
  lists_->show();
  // Every reader thread takes one picture and waits at the gate; the rest wait in line.
  reader_.SetGate(false);
  lists_->ShowFolder(Folder());
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  ASSERT_TRUE(WaitUntil([&] { return reader_.Reads().size() == threads; }));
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
    reader_.LetOneThrough();
    ASSERT_TRUE(WaitUntil([&] { return reader_.Reads().size() == threads + taken; }));
  }
  reader_.SetGate(true);
  ASSERT_TRUE(AllThumbnailsArrive());
  const std::vector<std::string> reads = reader_.Reads();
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
  ASSERT_TRUE(WaitUntil([&] { return reader_.ReadsOf(File("b.png")) == 2; }));
  EXPECT_TRUE(AllThumbnailsArrive());
  EXPECT_EQ(Rows()->rowCount(), 3);
  EXPECT_EQ(Name(1), "b.png");
  EXPECT_TRUE(Ticked(1));

  // Written over in place, too.
  test::WriteTestPng(File("c.png"), 30, 50, 4);
  EXPECT_TRUE(WaitUntil([&] { return reader_.ReadsOf(File("c.png")) == 2; }));
}

}  // namespace
}  // namespace zelu::gui
