{ The part of the BDE's DBTables unit the compile check's fixtures use. }
unit DBTables;

{$mode delphi}

interface

uses
  Classes, DB;

type
  EDBEngineError = class(EDatabaseError);

  TDatabase = class(TCustomConnection)
  private
    FDatabaseName: string;
    FAliasName: string;
    FParams: TStrings;
  published
    property DatabaseName: string read FDatabaseName write FDatabaseName;
    property AliasName: string read FAliasName write FAliasName;
    property Params: TStrings read FParams write FParams;
  end;

  TDBDataSet = class(TDataSet)
  private
    FDatabase: TDatabase;
    FDatabaseName: string;
  public
    property Database: TDatabase read FDatabase;
  published
    property DatabaseName: string read FDatabaseName write FDatabaseName;
  end;

  TUpdateSQL = class(TComponent)
  private
    FInsertSQL: TStrings;
    FModifySQL: TStrings;
    FDeleteSQL: TStrings;
  published
    property InsertSQL: TStrings read FInsertSQL write FInsertSQL;
    property ModifySQL: TStrings read FModifySQL write FModifySQL;
    property DeleteSQL: TStrings read FDeleteSQL write FDeleteSQL;
  end;

  TQuery = class(TDBDataSet)
  private
    FSQL: TStrings;
    FParams: TParams;
    FRequestLive: Boolean;
    FUpdateObject: TUpdateSQL;
  published
    property SQL: TStrings read FSQL write FSQL;
    property Params: TParams read FParams write FParams;
    property RequestLive: Boolean read FRequestLive write FRequestLive;
    property UpdateObject: TUpdateSQL read FUpdateObject write FUpdateObject;
  end;

  TTable = class(TDBDataSet)
  private
    FTableName: string;
    FIndexName: string;
    FIndexFieldNames: string;
    FMasterSource: TDataSource;
    FMasterFields: string;
  published
    property TableName: string read FTableName write FTableName;
    property IndexName: string read FIndexName write FIndexName;
    property IndexFieldNames: string read FIndexFieldNames write FIndexFieldNames;
    property MasterSource: TDataSource read FMasterSource write FMasterSource;
    property MasterFields: string read FMasterFields write FMasterFields;
  end;

  TStoredProc = class(TDBDataSet)
  private
    FStoredProcName: string;
    FParams: TParams;
  published
    property StoredProcName: string read FStoredProcName write FStoredProcName;
    property Params: TParams read FParams write FParams;
  end;

implementation

end.
