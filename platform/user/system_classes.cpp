// The platform's own window classes, registered before the program's first class lookup.
#include "user/dialogs.h"
#include "user/internal.h"

namespace user {

void RegisterSystemClasses()
{
    RegisterMdiClasses();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterScrollBarClass();
    RegisterDialogClasses();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
}

}  // namespace user
