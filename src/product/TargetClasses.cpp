#include "product/TargetClasses.h"

#include <memory>

#include "forms/ClassRegistry.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

using TNames = std::vector<std::string>;

TNames Join(TNames first, const TNames& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// What TVRXQuery, TVRXTable and TVRXStoredProc inherit from their dataset base.
const TNames& DatasetBase() {
  static const TNames names = {"Name",           "Tag",
                               "Active",         "AutoCalcFields",
                               "Filter",         "Filtered",
                               "FilterOptions",  "Connection",
                               "Transaction",    "UpdateTransaction",
                               "Params",         "MasterSource",
                               "MasterFields",   "DetailFields",
                               "FetchRows",      "FetchAll",
                               "ReadOnly",       "UniDirectional",
                               "CachedUpdates",  "AutoCommit",
                               "UpdateObject",   "RefreshOptions",
                               "LockMode",       "Options",
                               "Debug",          "BeforeOpen",
                               "AfterOpen",      "BeforeClose",
                               "AfterClose",     "BeforeInsert",
                               "AfterInsert",    "BeforeEdit",
                               "AfterEdit",      "BeforePost",
                               "AfterPost",      "BeforeCancel",
                               "AfterCancel",    "BeforeDelete",
                               "AfterDelete",    "BeforeScroll",
                               "AfterScroll",    "BeforeRefresh",
                               "AfterRefresh",   "OnCalcFields",
                               "OnDeleteError",  "OnEditError",
                               "OnFilterRecord", "OnNewRecord",
                               "OnPostError",    "BeforeFetch",
                               "AfterFetch",     "OnUpdateError",
                               "OnUpdateRecord"};
  return names;
}

std::vector<TTargetClass> MakeTargetClasses() {
  return {
      {"TVRXConnection",
       {"Name",
        "Tag",
        "Connected",
        "Database",
        "Username",
        "Password",
        "Server",
        "Port",
        "ClientLibrary",
        "LoginPrompt",
        "Options",
        "Params",
        "DefaultTransaction",
        "AutoCommit",
        "Pooling",
        "PoolingOptions",
        "ConnectDialog",
        "ConnectString",
        "SQLDialect",
        "CharSet",
        "Role",
        "AfterConnect",
        "BeforeConnect",
        "AfterDisconnect",
        "BeforeDisconnect",
        "OnConnectionLost",
        "OnError",
        "OnLogin"}},
      {"TVRXTransaction",
       {"Name", "Tag", "Active", "DefaultConnection", "DefaultCloseAction", "IsolationLevel",
        "Params", "ReadOnly", "OnStart", "OnCommit", "OnCommitRetaining", "OnRollback",
        "OnRollbackRetaining", "OnError"}},
      {"TVRXQuery",
       Join(DatasetBase(),
            {"SQL", "SQLInsert", "SQLDelete", "SQLUpdate", "SQLRefresh", "SQLLock", "SQLRecCount",
             "ParamCheck", "Macros", "IndexFieldNames", "KeyFields", "UpdatingTable",
             "BeforeExecute", "AfterExecute", "BeforeUpdateExecute", "AfterUpdateExecute"})},
      {"TVRXTable", Join(DatasetBase(), {"TableName", "OrderFields", "FilterSQL", "IndexFieldNames",
                                         "KeyFields"})},
      {"TVRXStoredProc",
       Join(DatasetBase(), {"StoredProcName", "SQL", "SQLInsert", "SQLDelete", "SQLUpdate",
                            "SQLRefresh", "ParamCheck", "BeforeExecute", "AfterExecute",
                            "BeforeUpdateExecute", "AfterUpdateExecute"})},
      {"TVRXUpdateSQL",
       {"Name", "Tag", "DataSet", "InsertSQL", "DeleteSQL", "ModifySQL", "RefreshSQL", "LockSQL",
        "FetchRowSQL", "InsertObject", "DeleteObject", "ModifyObject", "RefreshObject",
        "LockObject"}},
      {"TVRXSQL",
       {"Name", "Tag", "Connection", "Transaction", "SQL", "Params", "ParamCheck", "Macros",
        "AutoCommit", "Debug", "BeforeExecute", "AfterExecute"}},
      {"TVRXScript",
       {"Name", "Tag", "Connection", "Transaction", "SQL", "Delimiter", "AutoCommit", "DataSet",
        "Debug", "BeforeExecute", "AfterExecute", "OnError"}},
  };
}

}  // namespace

const std::vector<TTargetClass>& TargetClasses() {
  static const std::vector<TTargetClass> classes = MakeTargetClasses();
  return classes;
}

bool RegisterTargetClass(std::string_view name) {
  for (const auto& target : TargetClasses()) {
    if (SameText(target.Name, name)) {
      RegisterClass(std::make_unique<TClassInfo>(target.Name, target.Properties));
      return true;
    }
  }
  return false;
}

}  // namespace migwizard
