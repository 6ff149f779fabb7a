unit DataMod;

interface

uses
  SysUtils, Classes, DB, DBTables, DBAccess, VRX, MemDS, VRXError, Wwquery;

type
  TdmOrders = class(TDataModule)
    dbOrders: TVRXConnection;
    Transaction: TVRXTransaction;
    qryCustomers: TVRXQuery;
    qryCustomersCUSTNO: TIntegerField;
    qryCustomersCOMPANY: TStringField;
    qryCustomersCITY: TStringField;
    qryCustomersPHONE: TStringField;
    updCustomers: TVRXUpdateSQL;
    dsCustomers: TDataSource;
    tblOrders: TVRXTable;
    dsOrders: TDataSource;
    spNextOrderNo: TVRXStoredProc;
    wwqCities: TVRXQuery;
    tblArchive: TVRXTable;
    bmArchive: TQKBatchMove;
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
// archive by bmArchive (a TQKBatchMove), then removed from the server.
function TdmOrders.ArchiveOrders(const ArchivePath: string): Integer;
var
  ArchiveDb: TVRXConnection;
  Purge: TVRXQuery;
begin
  { The archive folder is opened through a TVRXConnection made at run time,
    so that no BDE alias has to be set up on the workstation }
  ArchiveDb := TVRXConnection.Create(nil);
  try
    ArchiveDb.DatabaseName := 'ODARCHIVE';
    ArchiveDb.DriverName := 'STANDARD';
    ArchiveDb.Params.Values['PATH'] := ArchivePath;
    ArchiveDb.Open;
    bmArchive.Execute;
    Result := bmArchive.MovedCount;
    Purge := TVRXQuery.Create(nil);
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
