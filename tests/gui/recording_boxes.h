// Message boxes for the window's tests: each box is recorded, questions answered from a
// script. Put in place for the test's length.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "gui/controls/message_boxes.h"

namespace zelu::gui::test {

class RecordingBoxes : public MessageBoxes {
 public:
  RecordingBoxes() { SetBoxes(this); }
  ~RecordingBoxes() override { SetBoxes(nullptr); }
  RecordingBoxes(const RecordingBoxes&) = delete;
  RecordingBoxes& operator=(const RecordingBoxes&) = delete;

  void ShowInfo(const QString& text) override { infos.push_back(text); }
  void ShowTitleBox(const QString& text) override { title_boxes.push_back(text); }
  bool AskYesNo(const QString& text) override {
    questions.push_back(text);
    return yes;
  }
  std::optional<QString> AskText(const QString& title, const QString& prompt,
                                 const QString& initial) override {
    questions.push_back(title + ": " + prompt);
    if (texts.empty()) return std::nullopt;
    const QString text = texts.front().isNull() ? initial : texts.front();
    texts.pop_front();
    return text;
  }

  std::optional<QString> PickFolder(const QString& prompt, const QString& initial) override {
    questions.push_back(prompt + " " + initial);
    return picked_folder;
  }
  std::optional<QColor> PickColour(const QColor& initial) override {
    questions.push_back("colour " + initial.name());
    return picked_colour;
  }

  std::vector<QString> infos;
  std::vector<QString> title_boxes;
  std::vector<QString> questions;
  bool yes = true;
  std::deque<QString> texts;  // answers to AskText; a null string takes the initial text
  std::optional<QString> picked_folder;
  std::optional<QColor> picked_colour;
};

}  // namespace zelu::gui::test
