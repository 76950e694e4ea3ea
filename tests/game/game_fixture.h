#pragma once
// A clean game process state: fresh director, globals, a silent recording audio backend and a
// private folder for the saved settings (removed with the test).
#include "app/Globals.h"
#include "app/SavedSettings.h"
#include "bridge/HostPort.h"
#include "bridge/KeepingThread.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/store.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

struct GameFixture : ::testing::Test {
    std::filesystem::path dir;
    eng::RecordingAudioBackend* audio = nullptr;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "velvarine-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        keeping_thread::settle();  // nothing kept for an earlier test answers into this one
        eng::Director::reset();
        resetGlobals();
        settings::store().close();
        setHostPort(nullptr);
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        backend->setCheckFiles(false);
        audio = backend.get();
        eng::Audio::getInstance().setBackend(std::move(backend));
    }
    void TearDown() override {
        settings::store().close();
        setHostPort(nullptr);
        keeping_thread::settle();
        eng::Director::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string storePath() const { return (dir / "settings.sqlite").string(); }

    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::director().mainLoop(1.0f / 60);
    }
    // Waits until the pictures on the keeping thread are written, then runs the frame in which
    // the main thread hears how it went.
    static void keptAndTold() {
        keeping_thread::settle();
        frames(1);
    }

    // Every saved key and value, as one comparable map.
    static std::map<std::string, eng::KeyValueStore::Value> saved() {
        std::map<std::string, eng::KeyValueStore::Value> out;
        for (auto& [k, v] : settings::store().entries()) out.emplace(k, v);
        return out;
    }

    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeFile(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
};
