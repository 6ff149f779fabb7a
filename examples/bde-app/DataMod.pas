unit DataMod;

interface

uses
  SysUtils, Classes, DB, DBTables, Wwquery;

type
  TdmOrders = class(TDataModule)
    dbOrders: TDatabase;
    qryCustomers: TQuery;
    qryCustomersCUSTNO: TIntegerField;
    qryCustomersCOMPANY: TStringField;
    qryCustomersCITY: TStringField;
    qryCustomersPHONE: TStringField;
    updCustomers: TUpdateSQL;
    dsCustomers: TDataSource;
    tblOrders: TTable;
    dsOrders: TDataSource;
    spNextOrderNo: TStoredProc;
    wwqCities: TwwQuery;
    tblArchive: TTable;
    bmArchive: TBatchMove;
    procedure DataModuleCreate(Sender: TObject);
  public
    procedure OpenCustomers(const Pattern: string);
    function NextOrderNo: Integer;
    function ArchiveOrders(const ArchivePath: string): Integer;
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.dfm}

procedure TdmOrders.DataModuleCreate(Sender: TObject);
begin
  dbOrders.Open;
  wwqCities.Open;
end;

procedure TdmOrders.OpenCustomers(const Pattern: string);
begin
  qryCustomers.DisableControls;
  try
    qryCustomers.Close;
    qryCustomers.ParamByName('Pattern').AsString := Pattern;
    qryCustomers.Open;
    tblOrders.Open;
  finally
    qryCustomers.EnableControls;
  end;
end;

function TdmOrders.NextOrderNo: Integer;
begin
  spNextOrderNo.ExecProc;
  Result := spNextOrderNo.ParamByName('ORDER_NO').AsInteger;
end;

// The orders of the current customer are copied into the local Paradox
// archive by bmArchive (a TBatchMove), then removed from the server.
function TdmOrders.ArchiveOrders(const ArchivePath: string): Integer;
var
  ArchiveDb: TDatabase;
  Purge: TQuery;
begin
  { The archive folder is opened through a TDatabase made at run time,
    so that no BDE alias has to be set up on the workstation }
  ArchiveDb := TDatabase.Create(nil);
  try
    ArchiveDb.DatabaseName := 'ODARCHIVE';
    ArchiveDb.DriverName := 'STANDARD';
    ArchiveDb.Params.Values['PATH'] := ArchivePath;
    ArchiveDb.Open;
    bmArchive.Execute;
    Result := bmArchive.MovedCount;
    Purge := TQuery.Create(nil);
    try
      Purge.DatabaseName := dbOrders.DatabaseName;
      Purge.SQL.Text := 'delete from ORDERS where CUSTNO = :CUSTNO';
      Purge.ParamByName('CUSTNO').AsInteger := qryCustomersCUSTNO.Value;
      Purge.ExecSQL;
    finally
      Purge.Free;
    end;
    tblOrders.Refresh;
  finally
    ArchiveDb.Free;
  end;
end;

end.
