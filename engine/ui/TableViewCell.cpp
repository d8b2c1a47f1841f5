#include "ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createNode<TableViewCell>();
}

} // namespace engine
