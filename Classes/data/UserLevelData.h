#pragma once
// One row of the level point table: a level, its place on a map page and its page.

struct UserLevelData {
    int level = 0;  ///< column 0, level number
    float x = 0.0f; ///< column 1, x on its page (kept, not used for layout)
    float y = 0.0f; ///< column 2, distance from the top of its page (kept)
    int spare3 = 0; ///< column 3, kept
    int page = 1;   ///< column 4, from 1; a row without it stays on the previous row's page

    /// Stores one CSV field by column. A blank page field (empty or only white space)
    /// leaves page as it is, so a record carried from row to row keeps the page.
    void setColumn(unsigned column, const char* text);
};
