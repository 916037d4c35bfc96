// The library's last-resort failure report; apart from the string helpers,
// which need no screen.
#include "console/console.h"
#include "console/device.h"
#include "dialogs/strings.h"

// Holds a failure code with the name of the routine it came from, turns codes into text, and ends
// the program with a report on screen. A caller stores the code, and the routine name if it has
// one, in the two globals before calling ReportLibraryError, which takes no arguments and reads
// them there. The GET code does this with 514 when a picture cannot be copied, and ReadGets leaves
// -1 in the code after each list it has read.
int16_t LibraryErrorCode = 0;
// May stay empty: the exit message then leaves out its "in ..." part.
std::string FailedRoutine;

// With the code back at 0, ReportLibraryError does nothing until a new code is stored.
void InitLibraryErrors() {
  LibraryErrorCode = 0;
  FailedRoutine.clear();
}

// Searches the table from the top, so the order of rows matters only if a code is entered twice.
// Nearly all texts carry their own blank at both ends, and the exit message relies on these as
// separators.
std::string LibraryErrorMessage(int code) {
  struct Entry {
    int code;
    const char* text;
  };
  static const Entry table[] = {
      {0, ""},
      {-1, " Operation Failed "},
      {2, " File Not Found "},
      {3, " Path Not Found "},
      {4, " Too Many Open Files "},
      {5, " File Access Denied "},
      {6, " Invalid File Handle "},
      {12, " Invalid File Access Code "},
      {15, " Invalid Drive Number "},
      {16, " Cannot Remove Current Directory "},
      {17, " Cannot Rename Across Drives "},
      {100, " Disk Read Error "},
      {101, " Disk Write Error "},
      {102, " File Not Assigned "},
      {103, " File Not Open "},
      {104, " File Not Open For Input "},
      {105, " File Not Open For Output "},
      {106, " Invalid Numeric Format "},
      {150, " Disk Is Write-Protected "},
      {151, " Unknown Unit "},
      {152, " Drive Not Ready "},
      {153, " Unknown Command "},
      {154, " CRC Error In Data "},
      {155, " Bad Drive Request Structure Length "},
      {156, " Disk Seek Error "},
      {157, " Unknown Media Type "},
      {158, " Sector Not Found "},
      {159, " Printer Out Of Paper "},
      {160, " Device Write Fault "},
      {161, " Device Read Fault "},
      {200, " Division By Zero "},
      {201, " Range Check Error "},
      {202, " Stack Overflow Error "},
      {203, " Heap Overflow Error "},
      {204, " Invalid Pointer Operation "},
      {205, " Floating Point Overflow "},
      {206, " Floating Point Underflow "},
      {207, " Invalid Floating Point Operation "},
      {501, " Invalid Operation "},
      {502, " End of File Reached "},
      {503, " Number of Fields Out of Range for DBF "},
      {504, " Invalid Field Name or Type "},
      {505, " Value of ID for Properly Opened File "},
      {506, " DBF File Not properly Opened "},
      {507, " General Error Condition "},
      {508, " File not in .DBF format "},
      {509, " File not in .NDX format "},
      {510, " Key not found or .NDX file empty "},
      {511, " Key not found, but next was located "},
      {512, " At end of index file "},
      {513, " At top of index file "},
      {514, " Memory Allocation Error "},
      {515, " Not Found "},
      {516, " File not in .DBT format or corrupt "},
      {517, " Error with expression in vx_evaluate "},
      {518, " NDX File Not properly Opened "},
      {519, " DBT File Not properly Opened "},
      {520, " Record meeting condition Reached "},
      {521, " Illegal character in field name "},
      {522, " Field type must be MCNL or D "},
      {523, " DField width out of range "},
      {524, " Number of decimal placs out of range "},
      {525, " No match on join field "},
      {526, " Record number out of range "},
      {540, " File/record locked "},
      {541, " File/record locked by self "},
      {542, " Rec locked by self "},
      {543, " DBF locked by self "},
      {544, " NrRecs bytes locked by self "},
      {545, " File/record never locked by self "},
      {546, " File/record not locked "},
      {547, " Illegal locking action "},
      {548, " Maximum number of indexes open "},
  };
  for (const Entry& e : table)
    if (e.code == code) return e.text;
  // Any code without a row ends here, for example 1 or 7.
  return " DOS error  ";
}

// Code 0 means no failure and returns before the screen is touched.
void ReportLibraryError() {
  if (LibraryErrorCode == 0) return;
  TextAttr = 63;
  ClearScreen();
  PutTextAt(32, 7, TextAttr, "DBF: ");
  PutTextAt(32, 8, TextAttr, "NDX: ");
  PutTextAt(32, 10, TextAttr, "FATAL ERROR");
  std::string code = std::to_string(LibraryErrorCode);
  // Right-aligns the code in three places so the text after it starts in the same column: 2
  // becomes "  2", -1 becomes " -1", 514 stays.
  if (code.size() < 3) code = std::string(3 - code.size(), ' ') + code;
  PutTextAt(32, 12, TextAttr, code + " " + LibraryErrorMessage(LibraryErrorCode));
  // Centres the name around column 40: ten characters start at 40 - 5 = 35.
  PutTextAt(40 - static_cast<int>(FailedRoutine.size()) / 2, 14, TextAttr, FailedRoutine);
  GotoCell(1, 24);
  // The report is presented before the program ends; without an active device this step is
  // skipped.
  if (ActiveDevice) ActiveDevice->present();
  // The padding comes off again here. Code 514 with no routine gives "FATAL ERROR 514 Memory
  // Allocation Error ".
  ExitMessage = "FATAL ERROR " + TrimLeft(code) + LibraryErrorMessage(LibraryErrorCode) +
                (FailedRoutine.empty() ? "" : "in " + FailedRoutine);
  EndProgram(0);
}
