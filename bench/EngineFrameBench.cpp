// What one frame costs the engine: a scene of moving sprites updated through
// the scheduler and action manager, and a 500-row table view scrolled end to
// end (cells leave, go to the reuse queue and come back). No drawing.

#include "Engine.h"
#include "backend/NullBackend.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

/// A director with a running scene for the benchmark's lifetime.
class EngineFixture {
public:
    EngineFixture() : m_backend(720.0f, 1280.0f) {
        setLogQuiet(true);
        FileUtils::getInstance()->setAssetRoot(BUBBLE_ASSETS_DIR);
        Director::getInstance()->setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedWidth);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        m_backend.runFrame();
    }
    ~EngineFixture() {
        Director::destroyInstance();
        AutoreleasePool::getInstance()->drain();
        TextureCache::destroyInstance();
        FileUtils::getInstance()->setAssetRoot("");
        setLogQuiet(false);
    }
    Scene* scene() const { return m_scene; }
    void runFrame() { m_backend.runFrame(); }

private:
    NullBackend m_backend;
    Scene* m_scene = nullptr;
};

void BM_FrameWithMovingSprites(benchmark::State& state) {
    EngineFixture engine;
    const int count = static_cast<int>(state.range(0));
    if (!TextureCache::getInstance()->addImage("demo/bubble.png")) {
        state.SkipWithError("the demo bubble picture is missing");
        return;
    }
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::create("demo/bubble.png");
        sprite->setPosition(static_cast<float>(i % 11) * 64.0f, static_cast<float>(i / 11) * 56.0f);
        sprite->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
        engine.scene()->addChild(sprite);
    }
    for (auto _ : state) {
        engine.runFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithMovingSprites)->Arg(100)->Arg(1000);

class Rows : public TableViewDataSource {
public:
    unsigned int numberOfCellsInTableView(TableView*) override { return 500; }
    Size tableCellSizeForIndex(TableView*, unsigned int) override { return Size(720, 120); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

void BM_TableViewScrollsFiveHundredRows(benchmark::State& state) {
    EngineFixture engine;
    Rows rows;
    TableView* table = TableView::create(&rows, Size(720, 1000));
    engine.scene()->addChild(table);
    table->reloadData();
    const float bottom = table->getContentOffset().y;
    float offset = bottom;
    for (auto _ : state) {
        offset += 60.0f; // half a row a step, so rows come and go
        if (offset > 0.0f) {
            offset = bottom;
        }
        table->setContentOffset(Vec2(0, offset));
    }
    state.counters["live cells"] = static_cast<double>(table->getLiveCellCount());
}
BENCHMARK(BM_TableViewScrollsFiveHundredRows);

} // namespace
