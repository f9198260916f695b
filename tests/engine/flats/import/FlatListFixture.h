#pragma once

#include "flats/import/FlatImportSettings.h"

namespace dalvira::test {

// The columns of the fixture list "flats_list.*": number, full name of the owner, block, flat,
// mobile, full name of the resident, criterion, owner's fixed dues, entry date and address; a
// title row and a header row above the flats.
inline FlatImportSettings flatListFixtureSettings(int firstRow = 0)
{
    FlatImportSettings s;
    s.numberColumn = 1;
    s.ownerFirstColumn = 2;
    s.nameInOneColumn = true;
    s.blockColumn = 3;
    s.flatColumn = 4;
    s.mobileColumn = 5;
    s.residentFirstColumn = 6;
    s.criterionColumn = 7;
    s.ownerFixedDuesColumn = 8;
    s.entryDateColumn = 9;
    s.addressColumn = 10;
    s.firstRow = firstRow;
    return s;
}

} // namespace dalvira::test
