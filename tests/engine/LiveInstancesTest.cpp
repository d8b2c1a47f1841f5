// The list of live instances: made in order, gone when destroyed, and a walk
// over a copy survives an instance freed on the way.

#include "core/LiveInstances.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// A second base before the list's: the listed pointer must still be the whole object.
struct Padding {
    virtual ~Padding() = default;
    int padding = 0;
};

class Listed : public Padding, public engine::LiveInstances<Listed> {
public:
    explicit Listed(int id) : id(id) {}
    int id;
};

std::vector<int> liveIds() {
    std::vector<int> ids;
    for (Listed* listed : Listed::live()) {
        ids.push_back(listed->id);
    }
    return ids;
}

TEST(LiveInstancesTest, ListsEachInstanceFromItsMakingToItsEndInTheOrderMade) {
    EXPECT_TRUE(Listed::live().empty());
    auto first = std::make_unique<Listed>(1);
    auto second = std::make_unique<Listed>(2);
    {
        Listed third(3);
        EXPECT_EQ(liveIds(), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(Listed::isLive(&third));
    }
    EXPECT_EQ(liveIds(), (std::vector<int>{1, 2}));
    const Listed* gone = first.get();
    first.reset();
    EXPECT_EQ(liveIds(), (std::vector<int>{2}));
    EXPECT_FALSE(Listed::isLive(gone));
}

TEST(LiveInstancesTest, AWalkOverACopySkipsAnInstanceFreedOnTheWay) {
    auto first = std::make_unique<Listed>(1);
    auto second = std::make_unique<Listed>(2);
    std::vector<int> visited;
    for (Listed* listed : Listed::live()) {
        if (!Listed::isLive(listed)) {
            continue;
        }
        visited.push_back(listed->id);
        second.reset(); // the first one's turn frees the second
    }
    EXPECT_EQ(visited, std::vector<int>{1});
}

} // namespace
