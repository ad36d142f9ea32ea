// Whole-frame tests of the menu, driven by keypad and pad lines and read
// back from the frame's draw list (tests/support/menu_driver.h): on the real
// plug-in for its pages (MenuTest), on the engine alone with the tests' own
// pages for the engine's rules (EngineTest, test_pages.h).
#pragma once

#include "support/menu_driver.h"
#include "support/menu_engine.h"
#include "test_pages.h"

using MenuTest = MenuDriver;

class EngineTest : public MenuEngineTest {
protected:
    void SetUp() override {
        testpages::reset();
        startEngine(testpages::catalogue);
    }
};
