// LibreOffice's reading of the written workbooks, shared with the sheet writer's tests.
#include "../../spreadsheet/tst_sheetwriter_libreoffice.cpp"
