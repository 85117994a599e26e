#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

// Fonts and image plugins need a GUI application; one for the whole run.
namespace {

class QtApp : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "test_qt";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

const auto* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtApp);

}  // namespace
