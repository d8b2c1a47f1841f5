/*
 * Creation adds no set-up of its own; the inherited init runs.
 */
#include "ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* node = new TableViewCell();
    return autoreleaseCreated(node, node->init());
}

} // namespace engine
