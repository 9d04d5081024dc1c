/* Ids of the status window's controls, shared by the resource script and
 * the code that fills the window. Plain defines, so that the resource
 * compiler reads them too. */
#ifndef SETUP_STATUS_IDS_H
#define SETUP_STATUS_IDS_H

#define IDC_STATUS_ARCHIVE 2306 /* the archive being unpacked */
#define IDC_STATUS_FILE 2307    /* the file being written */
#define IDC_STATUS_GAUGE 2308   /* the "StatusBar" progress control */
#define IDC_STATUS_SIZE 2309    /* the size of the file being written */

#define IDS_SETUP_TITLE 1 /* the installer's title, in every box and window */

#endif
