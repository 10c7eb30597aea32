// Identifiers of the demonstration program's resources and of the controls in its dialogs.
#pragma once

// Dialog templates.
#define IDD_APP_DIALOG 102  // the main dialog
#define IDD_SHOESIZE 130    // the shoe-size dialog

// Icon and bitmap.
#define IDR_MAINFRAME 128   // the application icon, every size and depth in one icon group
#define IDB_ROW_IMAGES 129  // the row image strip, eleven images of 16 x 19 pixels

// The manifest (resource type 24).
#define IDR_MANIFEST 1

// Controls of the main dialog.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)  // labels and group boxes, never looked up
#endif
#define IDC_OPTIONS_LIST 1011  // the list view that the options list control subclasses

// Controls of the shoe-size dialog: the four radio buttons of one group, in size order.
#define IDC_SHOE_SMALL 1013
#define IDC_SHOE_MEDIUM 1014
#define IDC_SHOE_LARGE 1015
#define IDC_SHOE_EXTRA_LARGE 1016

// The string table.
#define IDS_FILE_DIALOG_OK 1    // "OK": the file dialog's OK button
#define IDS_TRUE 2              // "True": a boolean row's value text
#define IDS_FALSE 3             // "False"
#define IDS_PROPERTY_HEADING 4  // "Property": the heading of column 0
#define IDS_VALUE_HEADING 5     // "Value": the heading of column 1
#define IDS_FOLDER_TITLE 6      // the folder picker's title
#define IDS_FILE_TITLE 7        // the file dialog's title
#define IDS_FILE_FILTER 8       // the file dialog's filter, "All Files (*.*)|*.*||"

// Indices of the images in IDB_ROW_IMAGES.
#define ROW_IMAGE_CHECK_BOX 0       // a tick in a square: boolean rows
#define ROW_IMAGE_EDIT_BOX 1        // an edit box holding a letter: edit rows
#define ROW_IMAGE_COMBO_BOX 2       // a combo box with its drop-down arrow: combo rows
#define ROW_IMAGE_OPEN_FOLDER 3     // an open folder: file and folder rows
#define ROW_IMAGE_SCRIPT_F 4        // a script letter f: font rows
#define ROW_IMAGE_COLOURS 5         // a red square over a yellow one: colour rows
#define ROW_IMAGE_SPIN_EDIT 6       // an edit box with up and down arrows: spin rows
#define ROW_IMAGE_FOOTPRINT 7       // a footprint: the shoe-size rows
#define ROW_IMAGE_TWO_TICKS 8       // two ticks: shown by no row
#define ROW_IMAGE_SCREEN_AND_PEN 9  // a computer screen with a pen: date and time rows
#define ROW_IMAGE_ADDRESS 10        // a white field with four short dashes: IP address rows
