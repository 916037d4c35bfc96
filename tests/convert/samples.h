// The sample designs shipped in templates/examples, built in the model.
#pragma once
#include "fixture.h"

// templates/examples/customer.dat: a customer form; its GET order differs
// from the screen order (the date field was placed before the limit).
inline void BuildCustomerDesign() {
  Design.ScreenForeground = 7, Design.ScreenBackground = 1;
  Design.NewForeground = 7, Design.NewBackground = 1;
  AddBox(2, 5, 20, 75, true, 15, 1);
  AddBox(15, 8, 19, 72, false, 11, 1);
  AddSay(3, 30, "CUSTOMER ENTRY", 14, 1);
  AddSay(5, 8, "Customer no:", 7, 1);
  AddSay(6, 8, "Name:", 7, 1);
  AddSay(7, 8, "Street:", 7, 1);
  AddSay(8, 8, "City:", 7, 1);
  AddSay(10, 8, "Credit limit:", 7, 1);
  AddSay(11, 8, "Member since:", 7, 1);
  AddSay(12, 8, "Active (Y/N):", 7, 1);
  AddSay(16, 10, "Today:", 7, 1);
  AddVarSay(16, 20, {.type = 'D', .var = "DATE()", .length = 8}, 11, 1);
  AddSay(17, 10, "Balance:", 7, 1);
  AddVarSay(17, 20, {.type = 'N', .var = "nBalance", .length = 10, .decimals = 2,
                     .picture = "999,999.99"},
            11, 1);
  AddGet(5, 22, {.type = 'N', .var = "nCustNo", .length = 6, .picture = "999999",
                 .range = "1,999999"},
         1, 7);
  AddGet(6, 22, {.type = 'C', .var = "cName", .length = 30, .picture = "@!",
                 .valid = "!EMPTY(cName)"},
         1, 7);
  AddGet(7, 22, {.type = 'C', .var = "cStreet", .length = 30}, 1, 7);
  AddGet(8, 22, {.type = 'C', .var = "cCity", .length = 25, .prefield = "!EMPTY(cName)"}, 1, 7);
  AddGet(11, 22, {.type = 'D', .var = "dSince", .length = 8}, 1, 7);
  AddGet(10, 22, {.type = 'N', .var = "nLimit", .length = 9, .decimals = 2,
                  .picture = "999999.99", .range = "0,100000"},
         1, 7);
  AddGet(12, 22, {.type = 'L', .var = "lActive", .length = 1}, 1, 7);
}

// templates/examples/login.dat: a small dialog whose home cell is the box's
// corner, with the start at 1, 1, so it is written relative to the box.
inline void BuildLoginDesign() {
  Design.HomeRow = 8, Design.HomeCol = 20;
  Design.StartRow = 1, Design.StartCol = 1;
  AddBox(8, 20, 14, 60, true, 14, 4);
  AddSay(9, 37, "Sign in", 15, 4);
  AddSay(11, 23, "User:", 7, 4);
  AddSay(12, 23, "Password:", 7, 4);
  AddSay(13, 23, "PIN:", 7, 4);
  AddVarSay(13, 58, {.type = 'N', .var = "tries", .length = 1, .picture = "9"}, 12, 4);
  AddGet(12, 34, {.type = 'C', .var = "password", .length = 20, .prefield = "user[0]"}, 0, 7);
  AddGet(11, 34, {.type = 'C', .var = "user", .length = 20, .picture = "@!",
                  .valid = "user_ok(user)"},
         0, 7);
  AddGet(13, 34, {.type = 'N', .var = "pin", .length = 4, .picture = "9999",
                  .range = "1000,9999"},
         0, 7);
}
