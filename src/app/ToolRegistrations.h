#pragma once

// Calls every tool folder's Register() (generated at configure time from the folders that
// declare themselves with tavorin_register_tool).
void RegisterAllToolFolders();
